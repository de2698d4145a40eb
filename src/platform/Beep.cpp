/*
 * SystemBeep plays the desktop's alert sound through QApplication::beep.
 */
#include "platform/Beep.h"

#include <QApplication>

void SystemBeep::play()
{
    QApplication::beep();
}
