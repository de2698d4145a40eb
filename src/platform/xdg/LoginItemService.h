#pragma once

#include <QString>
#include <QStringList>

// Whether the program starts when the user logs in, and the switch for it.
class LoginItemService {
public:
    virtual ~LoginItemService() = default;

    virtual bool isEnabled() const = 0;
    // Registers or unregisters the program; false when that failed.
    virtual bool setEnabled(bool enabled) = 0;
};

// Launch at login through an XDG autostart entry, "vantrel.desktop" in the
// user's autostart folder, that starts this executable.
class AutostartLoginItemService : public LoginItemService {
public:
    AutostartLoginItemService();
    AutostartLoginItemService(const QString &autostartFolder, const QString &executable);

    bool isEnabled() const override;
    bool setEnabled(bool enabled) override;

    // Writes an enabled entry again when an older version wrote it without
    // TryExec, which keeps a session from starting the program once it is
    // uninstalled; false when that failed.
    bool renewEntry();

    QString entryPath() const;
    // The Exec value, as written in the file, that runs exactly `arguments`:
    // each argument quoted by the Desktop Entry rules where it needs to be, so
    // no character in a path can split it or be read as a field code.
    static QString execLine(const QStringList &arguments);

private:
    QString m_folder;
    QString m_executable;
};
