#pragma once

#include "platform/desktopdock/DockKeyMapping.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// A dock's settings schema through GSettings: its mapped keys read and
// written as plain values, lists of strings, and the installed schemas.
class GSettingsValues {
public:
    // Takes over `settings` (a GSettings).
    explicit GSettingsValues(void *settings);

    DockValues read(const std::vector<std::string> &keys) const;
    // See DesktopDock::write; a value outside the schema's range is clamped.
    void write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err);

    std::vector<std::string> strings(const char *key) const;
    bool setStrings(const char *key, const std::vector<std::string> &list);

    static bool hasSchema(const char *id);
    // Waits until the backend has stored every change.
    static void sync();

private:
    std::shared_ptr<void> m_settings;
};
