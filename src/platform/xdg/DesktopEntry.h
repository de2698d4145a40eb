#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// One application's desktop entry (a ".desktop" file): what the workspace
// reports as the application's name, bundle identifier and bundle path, and
// how it is started.
struct DesktopEntry {
    // The desktop-file id without ".desktop": "org.example.Editor".
    QString id;
    QString path;
    QString name;
    QString icon;
    QString exec;
    QString startupWMClass;
    QString workingDirectory;
    // Kept out of menus: an entry that only opens files or addresses.
    bool noDisplay = false;
    // The desktops the entry is meant for, or not meant for (XDG_CURRENT_DESKTOP names).
    QStringList onlyShowIn;
    QStringList notShowIn;
    // A program whose absence tells that the application is not installed.
    QString tryExec;
    // The Exec of each action the entry lists ("new-window", ...), by action id.
    QHash<QString, QString> actionExecs;

    // The entry of an application in the file at `path`; nothing when the
    // file holds no application entry or one marked Hidden.
    static std::optional<DesktopEntry> read(const QString &path, const QString &id);

    // The program and its arguments from Exec, without a shell and with no
    // files to open; empty when Exec is missing or not well formed (not
    // UTF-8, an open quote).
    QStringList commandLine() const;
    // As commandLine(), for the entry's action `action`; empty when it has no such action.
    QStringList actionCommandLine(const QString &action) const;

    // Whether the entry stands for an installed application of one of these
    // desktops, the first named deciding: OnlyShowIn and NotShowIn against
    // them, and TryExec found as an executable.
    bool isAvailable(const QStringList &desktops = currentDesktops()) const;
    // XDG_CURRENT_DESKTOP.
    static QStringList currentDesktops();
};

// The arguments of an Exec value: quoting and escapes resolved, field codes
// replaced (%i standing alone by "--icon" and `icon`, %c by `name`, %k by
// `path`, %% by "%") or dropped. Empty when a quote is left open.
QStringList splitExec(const QString &exec, const QString &icon = {}, const QString &name = {},
                      const QString &path = {});
