#pragma once

#include "platform/desktop/Accessibility.h"

class LauncherEntries;

// The system Dock's badge labels as this desktop has them: the counts
// applications publish as launcher entries. The Dock's tree holds one
// "AXDockItem" for each shown count, titled with the desktop-file id and
// labelled with the count. Without entries to read (no session bus) no Dock
// runs, as on a desktop without one.
class LauncherEntryAccessibility : public Accessibility {
public:
    explicit LauncherEntryAccessibility(std::shared_ptr<const LauncherEntries> entries);

    bool isProcessTrusted(bool) override { return true; }
    AccessibilityElementPtr applicationElement(qint64 processId) override;
    std::optional<qint64> dockProcessId() override;
    bool canRunDockProcess() const override { return m_entries != nullptr; }

private:
    std::shared_ptr<const LauncherEntries> m_entries;
};
