/*
 * A plain widget; its dock window keeps it the window's size.
 */
#include "dock/FloatingUI.h"

FloatingUI::FloatingUI(QWidget *parent)
    : QWidget(parent)
{
}
