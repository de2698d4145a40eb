#pragma once

// What the custom dock tells assistive technology (a screen reader over
// AT-SPI): the dock as one toolbar of named items, in the order the row
// shows them, each with its state and its actions. The dock takes no
// keyboard focus, as desktop docks do not; a screen reader works its items
// through these actions.
namespace DockAccessible {

// Makes the dock's views known to Qt's accessibility; later calls do nothing.
void install();

} // namespace DockAccessible
