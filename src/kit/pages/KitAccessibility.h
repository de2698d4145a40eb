#pragma once

#include <QAccessible>

class QWidget;

// What the kit's painted controls tell assistive technology (a screen reader
// over AT-SPI): Qt's accessibility knows the standard widgets; these draw
// themselves, so each says here what it is.
namespace KitAccessibility {

// Makes the kit's controls known to Qt's accessibility; later calls do nothing.
void install();

// Has `widget`, which paints what it stands for itself, read as `role`
// (a painted title: StaticText; a button standing for one of several
// choices: RadioButton) with its accessible name. Call before the widget is
// first shown, and before it takes a name or a text: Qt's accessibility reads
// the widget as it does.
void setRole(QWidget *widget, QAccessible::Role role);

} // namespace KitAccessibility
