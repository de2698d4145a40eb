#include "platform/standin/DefaultsTool.h"
#include "platform/standin/DockSyncRecord.h"
#include "platform/standin/ToolFiles.h"

#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The desktop dock's values are taken by the dock-sync tool beside this one,
// which alone loads GIO, and only when the dock's settings changed since the last take.
void takeDockValues()
{
    if (DockSyncRecord::load(DockSyncRecord::file()).isCurrent())
        return;
    char self[4096];
    const ssize_t size = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (size <= 0)
        return;
    const std::string path(self, std::size_t(size));
    const std::string helper = path.substr(0, path.rfind('/')) + "/dock-sync";
    char *const arguments[] = { const_cast<char *>("dock-sync"), const_cast<char *>("take"), nullptr };
    pid_t child = 0;
    if (::posix_spawn(&child, helper.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        std::cerr << "defaults: could not take the Dock's current settings\n";
        return;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
}

} // namespace

int main(int argc, char *argv[])
{
    std::ios::sync_with_stdio(false);
    DefaultsTool tool(ToolFiles::homeFolder() + "/Library/Preferences", std::cout, std::cerr, takeDockValues);
    return tool.run(std::vector<std::string>(argv + 1, argv + argc));
}
