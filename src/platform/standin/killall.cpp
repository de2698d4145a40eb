// Stands in for `killall Dock`: restarting the Dock applies its preferences,
// so the domain's changes go to the desktop's dock where there is one, and each
// restart is recorded as one line of ~/Library/Logs/DockRestarts.log.
// Nothing is ever killed.
#include "platform/desktopdock/DesktopDocks.h"
#include "platform/desktopdock/DesktopSession.h"
#include "platform/standin/DockSync.h"
#include "platform/standin/DockSyncRecord.h"
#include "platform/standin/ToolFiles.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 2 || std::strcmp(argv[1], "Dock") != 0) {
        std::fputs("No matching processes belonging to you were found\n", stderr);
        return 1;
    }
    // The dock is chosen here, once, from what runs in this session.
    const SessionBus session;
    const std::unique_ptr<DesktopDock> dock = chooseDesktopDock(session);
    DockSync(ToolFiles::homeFolder() + "/Library/Preferences", DockSyncRecord::file(), dock.get(), std::cerr).apply();
    const std::string folder = ToolFiles::homeFolder() + "/Library/Logs";
    std::FILE *log = ToolFiles::makeFolders(folder) ? std::fopen((folder + "/DockRestarts.log").c_str(), "a") : nullptr;
    if (!log) {
        std::fputs("killall: could not record the Dock's restart\n", stderr);
        return 1;
    }
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> time(now - day);
    std::fprintf(log, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ldZ\n", int(date.year()), unsigned(date.month()),
        unsigned(date.day()), long(time.hours().count()), long(time.minutes().count()),
        long(time.seconds().count()), long(time.subseconds().count()));
    return std::fclose(log) == 0 ? 0 : 1;
}
