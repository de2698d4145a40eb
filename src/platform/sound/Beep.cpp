/*
 * Plays the system alert sound through QApplication::beep.
 */
#include "platform/sound/Beep.h"

#include <QApplication>

void SystemBeep::play()
{
    QApplication::beep();
}
