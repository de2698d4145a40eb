/*
 * Tests three pieces: splitExec, which turns a desktop entry's Exec line into an argument list;
 * DesktopEntries, which indexes the .desktop files found under a list of directories; and
 * modifierFlagsFromX11Mask. A directory listed earlier takes precedence, so a user's hidden copy
 * of an entry removes the system's entry. An entry's id is its path below the directory with the
 * slash turned into a dash, so vendor/tool.desktop becomes vendor-tool.
 */
#include "platform/ModifierKeys.h"
#include "platform/x11/DesktopEntries.h"
#include "platform/x11/X11ModifierKeys.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xproto.h>

namespace {

// Creates any missing parent directories, so entries can sit in subfolders such as vendor/; the
// file is closed when it goes out of scope.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class DesktopEntryTest : public QObject {
    Q_OBJECT
private slots:
    void splitExec_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("plain") << "editor --new" << QStringList{"editor", "--new"};
        // The field codes %F and %u are dropped whole; a code inside an argument is cut out and
        // the rest of the argument is kept.
        QTest::newRow("file codes dropped") << "editor %F --x %u" << QStringList{"editor", "--x"};
        QTest::newRow("code inside an argument") << "editor --open=%f" << QStringList{"editor", "--open="};
        // %% gives a literal percent sign.
        QTest::newRow("percent sign") << "tool 100%%" << QStringList{"tool", "100%"};
        // %i expands to two arguments, --icon and the icon name; %c gives the name and %k the
        // entry's path, each as a single argument even when it contains blanks.
        QTest::newRow("icon, name and path")
            << "app %i --class %c --from %k" << QStringList{"app", "--icon", "app-icon", "--class", "My App", "--from",
                                                             "/apps/app.desktop"};
        // Inside a longer argument %i is dropped, not expanded.
        QTest::newRow("icon inside an argument")
            << "editor --window-icon=%i file" << QStringList { "editor", "--window-icon=", "file" };
        QTest::newRow("icon after text") << "editor x%i" << QStringList { "editor", "x" };
        QTest::newRow("quoted program with blanks") << "\"/opt/My App/bin/app\" -x"
                                                    << QStringList{"/opt/My App/bin/app", "-x"};
        QTest::newRow("escapes inside quotes")
            << "sh \"a \\\"b\\\" \\$HOME \\`x\\` \\\\\"" << QStringList{"sh", "a \"b\" $HOME `x` \\"};
        // No shell runs: ;, &&, $( ) and ~ stay literal words, split only on blanks.
        QTest::newRow("shell characters stay text")
            << "tool ;rm -rf ~ && $(id)" << QStringList{"tool", ";rm", "-rf", "~", "&&", "$(id)"};
        QTest::newRow("empty quoted argument kept") << "tool \"\" x" << QStringList{"tool", "", "x"};
        // An unclosed quote rejects the whole line with an empty list, the same result as an empty
        // Exec line.
        QTest::newRow("open quote") << "tool \"unfinished" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }

    void splitExec()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, arguments);
        // The scope operator selects the free function, not this test slot of the same name.
        QCOMPARE(::splitExec(exec, QStringLiteral("app-icon"), QStringLiteral("My App"),
                             QStringLiteral("/apps/app.desktop")),
                 arguments);
    }

    void entriesAndLookups()
    {
        QTemporaryDir user;
        QTemporaryDir system;
        // Name[xx] and the Name and Exec of the action section must not replace the main entry's
        // values.
        writeFile(system.filePath("org.example.Editor.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Editor\nName[xx]=Redacteur\nIcon=accessories-text-editor\n"
                  "Exec=editor %F\n\n[Desktop Action New]\nName=Other\nExec=other\n");
        writeFile(system.filePath("vendor/tool.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Tool\\sBox\nExec=tool\nStartupWMClass=toolbox-main\n");
        writeFile(system.filePath("gone.desktop"), "[Desktop Entry]\nType=Application\nName=Gone\nExec=gone\n");
        writeFile(user.filePath("gone.desktop"), "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n");
        writeFile(system.filePath("link.desktop"), "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n");
        // The user directory comes first, so its entries take precedence over the system's.
        DesktopEntries entries({user.path(), system.path()});

        const auto editor = entries.byId(QStringLiteral("org.example.Editor"));
        QVERIFY(editor);
        QCOMPARE(editor->name, QStringLiteral("Editor"));
        QCOMPARE(editor->path, system.filePath("org.example.Editor.desktop"));
        QCOMPARE(editor->commandLine(), QStringList{"editor"});

        const auto tool = entries.byId(QStringLiteral("vendor-tool"));
        QVERIFY(tool);
        QCOMPARE(tool->name, QStringLiteral("Tool Box"));

        // The user's hidden copy removes the system's entry; links are no applications.
        QVERIFY(!entries.byId(QStringLiteral("gone")));
        QVERIFY(!entries.byId(QStringLiteral("link")));

        // The second class name, Toolbox-Main, matches the StartupWMClass toolbox-main regardless
        // of case, while main matches nothing.
        QCOMPARE(entries.forWindowClass("main", "Toolbox-Main")->id, QStringLiteral("vendor-tool"));
        // The editor has no StartupWMClass, yet it is still found from these class names.
        QCOMPARE(entries.forWindowClass("org.example.editor", "Editor")->id, QStringLiteral("org.example.Editor"));
        QVERIFY(!entries.forWindowClass("xmessage", "Xmessage"));
        QVERIFY(!entries.forWindowClass({}, {}));

        // The path is normalised before lookup, so vendor/../vendor resolves to the same file.
        QCOMPARE(entries.byPath(system.filePath("vendor/../vendor/tool.desktop"))->id, QStringLiteral("vendor-tool"));
        QVERIFY(!entries.byPath(system.filePath("missing.desktop")));

        // Installed after the first look: found when a lookup by id misses.
        writeFile(user.filePath("late.desktop"), "[Desktop Entry]\nType=Application\nName=Late\nExec=late\n");
        QVERIFY(entries.byId(QStringLiteral("late")));
    }

    void modifierMask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<quint64>("flags");

        QTest::newRow("none") << 0 << quint64(0);
        // Mod1 maps to Option and Mod4 maps to Command.
        QTest::newRow("alt is option") << int(XCB_MOD_MASK_1) << quint64(ModifierFlag::Option);
        QTest::newRow("super is command") << int(XCB_MOD_MASK_4) << quint64(ModifierFlag::Command);
        QTest::newRow("all five")
            << int(XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4)
            << quint64(ModifierFlag::Shift | ModifierFlag::CapsLock | ModifierFlag::Control | ModifierFlag::Option
                       | ModifierFlag::Command);
        // Mouse buttons, Mod2 and Mod5 set no flag.
        QTest::newRow("buttons and other modifiers ignored")
            << (int(XCB_KEY_BUT_MASK_BUTTON_1) | int(XCB_MOD_MASK_2) | int(XCB_MOD_MASK_5)) << quint64(0);
    }

    void modifierMask()
    {
        QFETCH(int, mask);
        QFETCH(quint64, flags);
        // The int column is narrowed to 16 bits, the width of an X11 state mask.
        QCOMPARE(modifierFlagsFromX11Mask(uint16_t(mask)), flags);
    }
};

VANTREL_TEST(DesktopEntryTest)
#include "DesktopEntryTest.moc"
