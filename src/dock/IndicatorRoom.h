#pragma once

class QVBoxLayout;
class QWidget;
class UserDefaults;

// The invisible room that an application icon's open-application indicator
// takes, kept free beside the dock's other icons so they line up with the
// applications: above the icon in a dock at "Right", below it elsewhere, and
// none when indicators are off.
namespace IndicatorRoom {

// Adds `icon` to `column` with that room around it.
void addIcon(QVBoxLayout *column, QWidget *icon, UserDefaults &defaults);

} // namespace IndicatorRoom
