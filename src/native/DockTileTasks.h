#pragma once

class ShellRunner;

// Tools that change the Dock's pinned applications (persistent-apps) at once.
// Each writes, restarts the Dock and reads the list back until it shows the
// change, at most five times, and reports nothing. They block, so callers
// run them off the GUI thread.

// Empties the list; a failed check writes it again.
void removeAllDockApps(ShellRunner &runner);
// Appends one spacer tile. A failed check repeats only the restart and the
// read, never the append, so one call adds at most one tile.
void addDockSpacer(ShellRunner &runner);
void addSmallDockSpacer(ShellRunner &runner);
