#pragma once

#include <QString>

// The icon the desktop shows for the program: its windows' icon and the icon
// of its desktop entry in launchers and task bars.
class ApplicationIcon {
public:
    virtual ~ApplicationIcon() = default;

    // Shows the artwork in the image file `artwork` (a resource path will do)
    // as the program's icon from now on; an empty path brings back the
    // program's own icon. False, with the reason in `error`, when the desktop
    // could not be told.
    virtual bool setIcon(const QString &artwork, QString *error) = 0;
};

// The window icon, plus a per-user desktop entry "vantrel.desktop" that stands
// in for the installed one and names the chosen artwork, copied into the
// user's icon theme folder. The program's own icon removes that entry again.
class DesktopApplicationIcon : public ApplicationIcon {
public:
    DesktopApplicationIcon();
    // `dataFolder` stands for the user's XDG data folder (~/.local/share).
    DesktopApplicationIcon(const QString &dataFolder, const QString &executable, const QString &ownArtwork);

    bool setIcon(const QString &artwork, QString *error) override;

    QString entryPath() const;
    // The icon-theme name the entry gives for `artwork`: "vantrel-" and the
    // artwork's file name in lower case, letters and digits only.
    static QString iconName(const QString &artwork);

private:
    bool writeOverride(const QString &artwork, QString *error) const;
    bool removeOverride(QString *error) const;
    bool isOurs() const;
    QString ourIconName() const;
    void removeIcons(const QString &name, const QString &kept) const;

    QString m_dataFolder;
    QString m_executable;
    QString m_ownArtwork;
};
