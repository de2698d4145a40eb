#pragma once

#include <iosfwd>
#include <string>

class DesktopSession;

// Keeps the com.apple.dock domain in step with the desktop's dock: `take` brings
// the dock's current values into the domain, `apply` writes back what changed in
// the domain since it was last taken. Both hold the preferences folder's lock.
// The dock is the one that `session` runs or the desktop has set up.
class DockSync {
public:
    DockSync(std::string preferencesFolder, std::string recordFile, const DesktopSession &session, std::ostream &err);

    // Keys the dock changed since the last take replace the domain's; keys
    // changed only in the domain keep their new value until `apply`.
    bool take();
    // Writes the mapped keys changed since the last take (a deleted key resets
    // the dock's), and the pinned applications only when they changed and the
    // dock still holds the list they were read as.
    bool apply();

private:
    std::string m_folder;
    std::string m_domainFile;
    std::string m_recordFile;
    const DesktopSession &m_session;
    std::ostream &m_err;
};
