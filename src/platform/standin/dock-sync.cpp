// Keeps the com.apple.dock domain in step with the desktop's dock: `take` before
// the defaults tool reads the domain, `apply` when the Dock restarts.
#include "platform/desktopdock/DesktopDocks.h"
#include "platform/desktopdock/DesktopSession.h"
#include "platform/standin/DockSync.h"
#include "platform/standin/DockSyncRecord.h"
#include "platform/standin/ToolFiles.h"

#include <cstring>
#include <iostream>

int main(int argc, char *argv[])
{
    const bool take = argc == 2 && std::strcmp(argv[1], "take") == 0;
    if (!take && !(argc == 2 && std::strcmp(argv[1], "apply") == 0)) {
        std::cerr << "usage: dock-sync take|apply\n";
        return 1;
    }
    // The dock is chosen here, once, from what runs in this session.
    const SessionBus session;
    const std::unique_ptr<DesktopDock> dock = chooseDesktopDock(session);
    DockSync sync(ToolFiles::homeFolder() + "/Library/Preferences", DockSyncRecord::file(), dock.get(), std::cerr);
    return (take ? sync.take() : sync.apply()) ? 0 : 1;
}
