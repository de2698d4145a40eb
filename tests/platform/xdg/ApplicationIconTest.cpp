/*
 * Checks how the app's chosen icon artwork becomes a user desktop entry with a copied icon file
 * under the data folder's hicolor scalable theme. DesktopApplicationIcon derives a theme name from
 * the artwork's file name. setIcon writes the entry and icon, swaps them on each new choice and
 * removes both when given an empty path. It refuses a missing image and an entry it did not write
 * itself, reporting the offending path in the error.
 */
#include "platform/xdg/ApplicationIcon.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray iconContents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which never equals the SVG bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeIcon(const QString &path, const QByteArray &bytes)
{
    // The icon's parent folders are created first, since the artwork sits in a subfolder that does
    // not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A tiny valid SVG, so the copied icon can be compared byte for byte.
const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                       "<rect width=\"8\" height=\"8\" fill=\"#d33\"/></svg>";

} // namespace

class ApplicationIconTest : public QObject {
    Q_OBJECT
private slots:
    void iconName_data()
    {
        QTest::addColumn<QString>("artwork");
        QTest::addColumn<QString>("name");
        // The name comes from the file's base name only: lowercased, blanks turned into hyphens,
        // extension dropped, with "vantrel-" in front.
        QTest::newRow("resource") << ":/icons/AppIcon Light Rainbow.svg"
                                  << "vantrel-appicon-light-rainbow";
        // Folders are ignored; the underscore and blank become hyphens and the parentheses vanish:
        // "Red_Icon (2)" gives "red-icon-2".
        QTest::newRow("odd characters") << "/tmp/../x/Red_Icon (2).png"
                                        << "vantrel-red-icon-2";
    }

    void iconName()
    {
        QFETCH(QString, artwork);
        QFETCH(QString, name);
        QCOMPARE(DesktopApplicationIcon::iconName(artwork), name);
    }

    // Each choice replaces the entry and its copied icon; the own icon removes both.
    void entryFollowsTheChoice()
    {
        QTemporaryDir data;
        const QString red = data.filePath(QStringLiteral("art/AppIcon Red.svg"));
        const QString blue = data.filePath(QStringLiteral("art/AppIcon Blue.svg"));
        writeIcon(red, svg);
        writeIcon(blue, svg);
        DesktopApplicationIcon icon(data.path(), QStringLiteral("/opt/My Apps/vantrel"), red);
        const QString icons = data.filePath(QStringLiteral("icons/hicolor/scalable/apps/"));
        QString error;

        QVERIFY(icon.setIcon(red, &error));
        const QByteArray entry = iconContents(icon.entryPath());
        QVERIFY(entry.contains("\nIcon=vantrel-appicon-red\n"));
        // The program's path contains a blank, so Exec quotes it; %u passes a URL through.
        QVERIFY(entry.contains("\nExec=\"/opt/My Apps/vantrel\" %u\n"));
        QVERIFY(entry.contains("\nMimeType=x-scheme-handler/vantrel;\n"));
        // It hides the installed entry, so it asks for KWin's window list as that one does.
        QVERIFY(entry.contains("\nX-KDE-Wayland-Interfaces=org_kde_plasma_window_management\n"));
        QCOMPARE(iconContents(icons + QStringLiteral("vantrel-appicon-red.svg")), svg);
        // Setting the icon also gives the running application a window icon.
        QVERIFY(!QGuiApplication::windowIcon().isNull());

        QVERIFY(icon.setIcon(blue, &error));
        QVERIFY(iconContents(icon.entryPath()).contains("\nIcon=vantrel-appicon-blue\n"));
        // Choosing blue deletes red's copied file, so only the current icon stays installed.
        QVERIFY(!QFile::exists(icons + QStringLiteral("vantrel-appicon-red.svg")));
        QVERIFY(QFile::exists(icons + QStringLiteral("vantrel-appicon-blue.svg")));

        QVERIFY(icon.setIcon(QString(), &error));
        QVERIFY(!QFile::exists(icon.entryPath()));
        QVERIFY(!QFile::exists(icons + QStringLiteral("vantrel-appicon-blue.svg")));
        // Removing again when nothing is installed still succeeds.
        QVERIFY(icon.setIcon(QString(), &error));
    }

    // An entry the user wrote is neither replaced nor removed; a missing image changes nothing.
    void refusals()
    {
        QTemporaryDir data;
        const QString red = data.filePath(QStringLiteral("AppIcon Red.svg"));
        writeIcon(red, svg);
        DesktopApplicationIcon icon(data.path(), QStringLiteral("/usr/bin/vantrel"), red);
        QString error;

        // A missing image is refused before anything is written, and the error names the file.
        QVERIFY(!icon.setIcon(data.filePath(QStringLiteral("missing.svg")), &error));
        QVERIFY(error.contains(QStringLiteral("missing.svg")));
        QVERIFY(!QFile::exists(icon.entryPath()));

        const QByteArray own = "[Desktop Entry]\nType=Application\nName=Mine\nIcon=vantrel-mine\n";
        writeIcon(icon.entryPath(), own);
        error.clear();
        // The entry's content was not written by this class, so it is kept, and the error names
        // the entry's path.
        QVERIFY(!icon.setIcon(red, &error));
        QVERIFY(error.contains(icon.entryPath()));
        QVERIFY(icon.setIcon(QString(), &error));
        // Choosing the own icon succeeds but leaves the user's entry byte for byte.
        QCOMPARE(iconContents(icon.entryPath()), own);
    }
};

VANTREL_TEST(ApplicationIconTest)
#include "ApplicationIconTest.moc"
