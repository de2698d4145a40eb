#include "platform/desktopdock/DesktopDocks.h"

#include "platform/desktopdock/dashtodock/DashToDock.h"
#include "platform/desktopdock/plank/PlankDock.h"

namespace {

// Each kind of desktop dock, in the order they are preferred: a folder of
// its own under desktopdock, with its class and its table of keys.
struct DesktopDockKind {
    std::optional<FoundDesktopDock> (*find)(const SessionBus &session);
    std::vector<std::string> (*choiceFiles)();
};

const DesktopDockKind kinds[] {
    { PlankDock::find, PlankDock::choiceFiles },
    { DashToDock::find, DashToDock::choiceFiles },
};

} // namespace

std::unique_ptr<DesktopDock> chooseDesktopDock(const SessionBus &session)
{
    std::unique_ptr<DesktopDock> first;
    for (const DesktopDockKind &kind : kinds) {
        std::optional<FoundDesktopDock> found = kind.find(session);
        if (found && found->running)
            return std::move(found->dock);
        if (found && !first)
            first = std::move(found->dock);
    }
    return first;
}

std::vector<std::string> desktopDockChoiceFiles()
{
    std::vector<std::string> files;
    for (const DesktopDockKind &kind : kinds) {
        const std::vector<std::string> own = kind.choiceFiles();
        files.insert(files.end(), own.begin(), own.end());
    }
    return files;
}
