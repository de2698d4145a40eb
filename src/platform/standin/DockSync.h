#pragma once

#include "platform/propertylist/PlistValue.h"

#include <iosfwd>
#include <string>

class DesktopDock;
struct DockSyncRecord;

// Keeps the com.apple.dock domain in step with the desktop's dock: `take`
// brings the dock's current values into the domain, `apply` writes back what
// changed in the domain since it was last taken. Both hold the preferences
// folder's lock, and first finish what a sync killed midway left.
class DockSync {
public:
    // `dock` is the desktop's dock, or null where there is none.
    DockSync(std::string preferencesFolder, std::string recordFile, DesktopDock *dock, std::ostream &err);

    // Keys the dock changed since the last take replace the domain's; keys
    // changed only in the domain keep their new value until `apply`.
    bool take();
    // Writes the mapped keys changed since the last take (a deleted key
    // writes what its absence means), and the pinned applications the domain
    // added, removed or moved since then to the dock's current list. Tiles of
    // applications not installed here change nothing.
    bool apply();

private:
    void applyPinnedApps(DesktopDock &dock, DockSyncRecord &record, const plist::Array &tiles);

    std::string m_folder;
    std::string m_domainFile;
    std::string m_recordFile;
    DesktopDock *m_dock;
    std::ostream &m_err;
};
