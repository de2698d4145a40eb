/*
 * Tests what opening and revealing a dock item does. openDockItem chooses by the item's kind and
 * state. Website entries open as URLs, and a held Option key hides the app. The app named Finder
 * is launched by its bundle identifier, and a running app is relaunched or activated. A pinned app
 * is opened from its file path or bundle identifier. Each step prints a line, and the fake
 * workspace logs every action it is asked to take. revealAppInFinder finds an app's desktop entry,
 * from a running app's bundle path or by searching the given folders in order, and asks the
 * workspace to reveal it. ActionsFixture holds the fakes and a temporary folder that "$DIR"
 * expands to, and builds DockItemServices over them.
 */
#include "items/AppIconCache.h"
#include "items/DockItemActions.h"
#include "items/IncludedAppsManager.h"
#include "platform/desktop/ModifierKeys.h"
#include "support/CapturedOutput.h"
#include "support/FakeModifierKeys.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ActionsFixture {
    TemporaryDefaults defaults;
    FakeWorkspace workspace;
    AppIconCache icons{workspace};
    QTemporaryDir home;
    IncludedAppsManager included{defaults, workspace, icons, home.path()};
    FakeModifierKeys modifiers;
    QTemporaryDir folders;

    // Folders default to none; only the reveal tests pass folders to search.
    DockItemServices services(const QStringList &applicationFolders = {})
    {
        return DockItemServices{workspace, included, modifiers, applicationFolders};
    }

    // "$DIR" in a text stands for the fixture's folder of files.
    QString expand(QString text) const { return text.replace(QStringLiteral("$DIR"), folders.path()); }
    // The list is taken by value, so the caller's texts stay unexpanded.
    QStringList expand(QStringList texts) const
    {
        for (QString &text : texts)
            text = expand(text);
        return texts;
    }

    // Parent folders are made first, so nested paths like "system/deep/er/Notes.desktop" work. A
    // failed open fails the current test through QVERIFY, which returns only from touch.
    void touch(const QString &relativePath) const
    {
        const QString path = folders.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
};

} // namespace

class DockItemActionsTest : public QObject {
    Q_OBJECT
private slots:
    void openDockItem_data()
    {
        // "Name@bundle.id" ("Name" alone: no bundle identifier).
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<bool>("optionHeld");
        QTest::addColumn<QStringList>("running");
        // "Name@bundle.id@path".
        QTest::addColumn<QStringList>("pinned");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("openError");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("log");

        const QStringList none;
        QTest::newRow("website without scheme gets https")
            << "Website: News@website" << "example.com/news?q=1" << false << none << none << none << ""
            << none << QStringList{"openUrl https://example.com/news?q=1"};
        QTest::newRow("website with https kept")
            << "Website: News@website" << "https://example.com" << false << none << none << none << "" << none
            << QStringList{"openUrl https://example.com"};
        // A path that already has a scheme, even one other than https, is opened as written.
        QTest::newRow("website with another scheme kept")
            << "Website: Files@website" << "ftp://host/pub" << false << none << none << none << "" << none
            << QStringList{"openUrl ftp://host/pub"};
        QTest::newRow("website text that is no URL opens as a file")
            << "Website: Local@website" << "/srv/my site/index.html" << false << none << none << none << "" << none
            << QStringList{"openUrl file:///srv/my site/index.html"};
        // The empty-path error for websites comes before the Option check, so the running
        // "Website: Empty" is not hidden.
        QTest::newRow("website with empty path, option held")
            << "Website: Empty@website" << "" << true << QStringList{"Website: Empty"} << none << none << ""
            << QStringList{"Error: filePath is nil or empty"} << none;
        // Without the "Website:" prefix the entry still opens as a website, because its bundle
        // identifier is "website".
        QTest::newRow("a website is known by its entry, not by its name")
            << "News@website" << "https://example.com" << false << none << none << none << "" << none
            << QStringList{"openUrl https://example.com"};
        // Option together with Shift still counts as Option held.
        QTest::newRow("option hides a running app")
            << "Mail" << "/apps/Mail" << true << QStringList{"Mail@org.mail"} << none << none << ""
            << QStringList{"Option key held. Hiding Mail."} << QStringList{"hide Mail"};
        // An app that is not running gets only the message; nothing is logged.
        QTest::newRow("option on an app not running only prints")
            << "Mail" << "/apps/Mail" << true << none << QStringList{"Mail@org.mail@$DIR/Mail.desktop"} << none << ""
            << QStringList{"Option key held. Hiding Mail."} << none;
        QTest::newRow("option hides Finder too")
            << "Finder" << "" << true << QStringList{"Finder@com.apple.finder"} << none << none << ""
            << QStringList{"Option key held. Hiding Finder."} << QStringList{"hide Finder"};
        // The name is compared without case. The fixed path is printed, and the launch fails
        // because com.apple.finder is not installed.
        QTest::newRow("finder in any case, not running, launch fails")
            << "fINDER" << "" << false << none << none << none << ""
            << QStringList{"Opening Finder at: /System/Library/CoreServices/Finder.app", "Failed to relaunch Finder."}
            << QStringList{"launch com.apple.finder"};
        // Listing the identifier as installed lets the same launch succeed.
        QTest::newRow("finder launched")
            << "Finder" << "" << false << none << none << QStringList{"com.apple.finder"} << ""
            << QStringList{"Opening Finder at: /System/Library/CoreServices/Finder.app"}
            << QStringList{"launch com.apple.finder"};
        // A running pinned app is relaunched by bundle identifier although its pinned path exists.
        QTest::newRow("running pinned app relaunched by bundle, not by path")
            << "Mail" << "$DIR/Mail.desktop" << false << QStringList{"Mail@org.mail"}
            << QStringList{"Mail@org.mail@$DIR/Mail.desktop"} << QStringList{"org.mail"} << ""
            << QStringList{"App is already running: Mail. Forcing a new window."} << QStringList{"launch org.mail"};
        QTest::newRow("running app whose relaunch fails")
            << "Mail" << "" << false << QStringList{"Mail@org.mail"} << none << none << ""
            << QStringList{"App is already running: Mail. Forcing a new window.",
                           "Failed to create a new window for app: Mail."}
            << QStringList{"launch org.mail"};
        // With no bundle identifier to relaunch, the running app is activated instead.
        QTest::newRow("running app without bundle identifier activated")
            << "Tool" << "" << false << QStringList{"Tool"} << none << none << ""
            << QStringList{"App is already running: Tool. Forcing a new window."} << QStringList{"activate Tool"};
        // The app is neither running nor found by name among the pins.
        QTest::newRow("not running and not pinned")
            << "Mail" << "" << false << none << none << none << ""
            << QStringList{"App Mail not found in IncludedAppsManager."} << none;
        // The pin is found by name, and its path exists because of the touch in openDockItem, so
        // it opens from the path.
        QTest::newRow("pinned app opened from its path")
            << "Mail" << "" << false << none << QStringList{"Mail@org.mail@$DIR/Mail.desktop"} << none << ""
            << QStringList{"Opening app using file path: $DIR/Mail.desktop"}
            << QStringList{"open $DIR/Mail.desktop"};
        // Setting openError makes the open fail, and its text ends the message.
        QTest::newRow("failed launch from path reported")
            << "Mail" << "" << false << none << QStringList{"Mail@org.mail@$DIR/Mail.desktop"} << none << "no such app"
            << QStringList{"Opening app using file path: $DIR/Mail.desktop",
                           "Failed to launch app at $DIR/Mail.desktop: no such app"}
            << QStringList{"open $DIR/Mail.desktop"};
        // Gone.desktop does not exist, so the open falls back to the bundle identifier, which is
        // installed.
        QTest::newRow("missing bundle falls back to bundle identifier")
            << "Mail" << "" << false << none << QStringList{"Mail@org.mail@$DIR/Gone.desktop"}
            << QStringList{"org.mail"} << "" << QStringList{"Opening app using bundle identifier: org.mail"}
            << QStringList{"launch org.mail"};
        // The pin's path is empty, and the bundle launch fails because org.mail is not installed.
        QTest::newRow("unknown bundle identifier reported")
            << "Mail" << "" << false << none << QStringList{"Mail@org.mail@"} << none << ""
            << QStringList{"Opening app using bundle identifier: org.mail",
                           "Failed to open app with bundle identifier: org.mail"}
            << QStringList{"launch org.mail"};
        // "Mail@@" leaves both bundle identifier and path empty.
        QTest::newRow("nothing to open with")
            << "Mail" << "" << false << none << QStringList{"Mail@@"} << none << ""
            << QStringList{"Unable to open app: Mail. Valid file path or bundle identifier not found."} << none;
    }

    void openDockItem()
    {
        QFETCH(QString, name);
        QFETCH(QString, filePath);
        QFETCH(bool, optionHeld);
        QFETCH(QStringList, running);
        QFETCH(QStringList, pinned);
        QFETCH(QStringList, installed);
        QFETCH(QString, openError);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, log);

        ActionsFixture fixture;
        // Mail.desktop exists in every row; only pins pointing at it have a real path.
        fixture.touch(QStringLiteral("Mail.desktop"));
        for (const QString &text : running)
            fixture.workspace.apps << FakeWorkspace::app(text.section(QLatin1Char('@'), 0, 0),
                                                         text.section(QLatin1Char('@'), 1, 1));
        QList<MyIncludedApps> entries;
        // Pins are expanded before being split, so their "$DIR" paths point into the temporary
        // folder.
        for (const QString &text : fixture.expand(pinned)) {
            entries << MyIncludedApps{QUuid::createUuid(), text.section(QLatin1Char('@'), 0, 0),
                                      text.section(QLatin1Char('@'), 1, 1), text.section(QLatin1Char('@'), 2, 2), {}};
        }
        fixture.included.setIncludedApps(entries);
        fixture.workspace.installed = installed;
        fixture.workspace.openError = openError;
        // Holding Option also holds Shift, so extra modifiers must not matter. Otherwise only
        // Command is held, which must not count as Option.
        fixture.modifiers.flags = optionHeld ? ModifierFlag::Option | ModifierFlag::Shift : ModifierFlag::Command;

        CapturedOutput output;
        const QString bundle = name.section(QLatin1Char('@'), 1, 1);
        ::openDockItem(AppInfo{name.section(QLatin1Char('@'), 0, 0), {}, fixture.expand(filePath),
                               bundle.isEmpty() ? std::nullopt : std::optional(bundle)},
                       fixture.services());
        QCOMPARE(output.lines(), fixture.expand(lines));
        QCOMPARE(fixture.workspace.log, fixture.expand(log));
    }

    void revealAppInFinder_data()
    {
        QTest::addColumn<QString>("name");
        // "Name@path" of running applications ("Name" alone: no bundle path).
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("revealed");

        // A running app's bundle path is used even though it lies outside every searched folder.
        QTest::newRow("running app's own entry, wherever it is")
            << "Mail" << QStringList{"Mail@/opt/mail/mail.desktop"} << QStringList{"system/Mail.desktop"}
            << "/opt/mail/mail.desktop";
        // A running app with no bundle path falls back to the folder search.
        QTest::newRow("running app without a path is searched for")
            << "Mail" << QStringList{"Mail"} << QStringList{"system/Mail.desktop"} << "$DIR/system/Mail.desktop";
        // "$DIR/missing" does not exist and is passed over. system is searched before user, and
        // nested folders are searched too.
        QTest::newRow("folders in order, first match wins")
            << "Notes" << QStringList() << QStringList{"system/deep/er/Notes.desktop", "user/Notes.desktop"}
            << "$DIR/system/deep/er/Notes.desktop";
        // "Sticky Notes.desktop" ends with "Notes.desktop", so it is found for "Notes".
        QTest::newRow("a name that ends another's matches it")
            << "Notes" << QStringList() << QStringList{"user/Sticky Notes.desktop"} << "$DIR/user/Sticky Notes.desktop";
        QTest::newRow("case-sensitive")
            << "notes" << QStringList() << QStringList{"system/Notes.desktop"} << "";
        QTest::newRow("nothing found") << "Mail" << QStringList() << QStringList{"user/Notes.desktop"} << "";
    }

    void revealAppInFinder()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, running);
        QFETCH(QStringList, files);
        QFETCH(QString, revealed);

        ActionsFixture fixture;
        for (const QString &text : running) {
            RunningApplication app = FakeWorkspace::app(text.section(QLatin1Char('@'), 0, 0));
            if (text.contains(QLatin1Char('@')))
                app.bundlePath = text.section(QLatin1Char('@'), 1);
            fixture.workspace.apps << app;
        }
        for (const QString &file : files)
            fixture.touch(file);

        CapturedOutput output;
        // The search order is missing, system, user; only the last two are made by touch.
        const QStringList folders{fixture.expand("$DIR/missing"), fixture.expand("$DIR/system"),
                                  fixture.expand("$DIR/user")};
        ::revealAppInFinder(name, fixture.services(folders));
        // An empty expectation means nothing is revealed and the failure message is printed.
        if (revealed.isEmpty()) {
            QCOMPARE(fixture.workspace.log, QStringList());
            QCOMPARE(output.lines(), QStringList{"Unable to resolve the file path for app: " + name + "."});
        } else {
            QCOMPARE(fixture.workspace.log, QStringList{"reveal " + fixture.expand(revealed)});
            QCOMPARE(output.lines(), QStringList());
        }
    }
};

VANTREL_TEST(DockItemActionsTest)
#include "DockItemActionsTest.moc"
