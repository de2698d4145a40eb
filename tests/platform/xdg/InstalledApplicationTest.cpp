/*
 * Checks the application list that InstalledApplication::inFolders builds from folders of desktop
 * entry files. Each case writes entry files into temporary folders, lists them, and compares the
 * names, identifiers and paths returned with what a menu is expected to offer. The first case
 * covers precedence between folders, hidden and undisplayed entries, non-application types,
 * subfolders and files without the .desktop suffix. The second covers desktop filters and TryExec,
 * with XDG_CURRENT_DESKTOP set only around the call.
 */
#include "platform/xdg/InstalledApplication.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates the parent folders first so that a path such as tools/calc.desktop can be written. A
// failing QVERIFY here returns only from this helper, so the caller carries on and its later
// comparisons report the missing entry.
void writeEntry(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class InstalledApplicationTest : public QObject {
    Q_OBJECT
private slots:
    // A user folder and a system folder: what a menu would offer, by name,
    // the user's entry winning over the system's of the same id.
    void listsWhatMenusShow()
    {
        QTemporaryDir user;
        QTemporaryDir system;
        writeEntry(user.filePath("org.example.Editor.desktop"), "[Desktop Entry]\nType=Application\nName=Editor\n");
        writeEntry(system.filePath("org.example.Editor.desktop"), "[Desktop Entry]\nType=Application\nName=Old Editor\n");
        // ghost exists in both folders, and only the user copy sets Hidden=true. The expected list
        // drops the id entirely instead of falling back to the system copy.
        writeEntry(user.filePath("ghost.desktop"), "[Desktop Entry]\nType=Application\nName=Ghost\nHidden=true\n");
        writeEntry(system.filePath("ghost.desktop"), "[Desktop Entry]\nType=Application\nName=Ghost\n");
        // For a file in a subfolder, the expected identifier turns the slash into a dash, so
        // tools/calc becomes tools-calc.
        writeEntry(system.filePath("tools/calc.desktop"), "[Desktop Entry]\nType=Application\nName=calculator\n");
        writeEntry(system.filePath("opener.desktop"), "[Desktop Entry]\nType=Application\nName=Opener\nNoDisplay=true\n");
        writeEntry(system.filePath("site.desktop"), "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n");
        // The NoDisplay line sits in the action group, so it applies only to that action, and Zed
        // itself is still expected in the list.
        writeEntry(system.filePath("zed.desktop"),
            "[Desktop Entry]\nType=Application\nName=Zed\n\n[Desktop Action new]\nName=New\nNoDisplay=true\n");
        // This file holds a valid application entry but lacks the .desktop suffix, so it is
        // expected to be ignored.
        writeEntry(system.filePath("notes.txt"), "[Desktop Entry]\nType=Application\nName=Notes\n");

        const QList<InstalledApplication> apps = InstalledApplication::inFolders({user.path(), system.path()});
        QStringList names;
        for (const InstalledApplication &app : apps)
            names << app.name;
        // Lowercase c (0x63) sorts after uppercase E (0x45) by code point, yet calculator comes
        // first, so the expected order is by name ignoring case.
        QCOMPARE(names, QStringList({"calculator", "Editor", "Zed"}));
        QCOMPARE(apps.at(0).identifier, QStringLiteral("tools-calc"));
        QCOMPARE(apps.at(0).path, system.filePath("tools/calc.desktop"));
        QCOMPARE(apps.at(1).identifier, QStringLiteral("org.example.Editor"));
        // The user folder comes first in the list, so its copy wins, and the path points there
        // rather than at the system file.
        QCOMPARE(apps.at(1).path, user.filePath("org.example.Editor.desktop"));
        // A folder that does not exist yields an empty list rather than a failure.
        QVERIFY(InstalledApplication::inFolders({user.filePath("missing")}).isEmpty());
    }

    // Entries meant for other desktops, or whose TryExec program is missing,
    // are not offered.
    void offersWhatThisDesktopRuns()
    {
        QTemporaryDir folder;
        const QByteArray head = "[Desktop Entry]\nType=Application\nExec=app\n";
        writeEntry(folder.filePath("a.desktop"), head + "Name=Everywhere\n");
        writeEntry(folder.filePath("b.desktop"), head + "Name=Here\nOnlyShowIn=XFCE;GNOME;\n");
        writeEntry(folder.filePath("c.desktop"), head + "Name=Elsewhere\nOnlyShowIn=KDE;\n");
        writeEntry(folder.filePath("d.desktop"), head + "Name=Not Here\nNotShowIn=GNOME;\n");
        // TryExec=sh is expected to be found through PATH, while the absolute path in f names a
        // program expected to be absent, so Removed is dropped.
        writeEntry(folder.filePath("e.desktop"), head + "Name=Installed\nTryExec=sh\n");
        writeEntry(folder.filePath("f.desktop"), head + "Name=Removed\nTryExec=/opt/vantrel-none/app\n");
        // The value is saved and put back right after the call so that later tests see it
        // unchanged.
        const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
        // The value is a colon-separated list. b lists GNOME in OnlyShowIn and is kept, c lists
        // only KDE and is dropped, and d lists GNOME in NotShowIn and is dropped.
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        const QList<InstalledApplication> apps = InstalledApplication::inFolders({folder.path()});
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        QStringList names;
        for (const InstalledApplication &app : apps)
            names << app.name;
        QCOMPARE(names, QStringList({"Everywhere", "Here", "Installed"}));
    }
};

VANTREL_TEST(InstalledApplicationTest)
#include "InstalledApplicationTest.moc"
