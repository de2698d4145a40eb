/*
 * Checks the reading of freedesktop desktop entries: splitting Exec lines into arguments, and
 * finding entries by id, path or window class across folders in priority order. It also checks
 * whether an entry is shown on the current desktop and whether its Exec is valid UTF-8. Entries
 * are written into temporary folders, and DesktopEntries searches them with the earlier folder
 * winning. A last case checks the mapping from X11 modifier masks to modifier flags.
 */
#include "platform/desktop/ModifierKeys.h"
#include "platform/x11/X11ModifierKeys.h"
#include "platform/xdg/DesktopEntries.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xproto.h>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// An application entry named App with these further lines, as read from its file.
std::optional<DesktopEntry> readEntry(const QByteArray &lines)
{
    // The folder and file exist only during this call; the returned entry holds what was read.
    QTemporaryDir folder;
    const QString path = folder.filePath("app.desktop");
    // Every entry gets the required group, type and name, so only the given lines vary between
    // cases.
    writeFile(path, "[Desktop Entry]\nType=Application\nName=App\n" + lines + "\n");
    return DesktopEntry::read(path, QStringLiteral("app"));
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
        // Field codes such as %F and %u are removed when standing alone.
        QTest::newRow("file codes dropped") << "editor %F --x %u" << QStringList{"editor", "--x"};
        // A code inside an argument is removed, but the rest of the argument stays.
        QTest::newRow("code inside an argument") << "editor --open=%f" << QStringList{"editor", "--open="};
        QTest::newRow("percent sign") << "tool 100%%" << QStringList{"tool", "100%"};
        // %i grows into the two arguments "--icon" and the icon name; %c gives the name, %k the
        // entry's path.
        QTest::newRow("icon, name and path")
            << "app %i --class %c --from %k" << QStringList{"app", "--icon", "app-icon", "--class", "My App", "--from",
                                                             "/apps/app.desktop"};
        // Inside an argument %i expands to nothing, since it cannot become two arguments there.
        QTest::newRow("icon inside an argument")
            << "editor --window-icon=%i file" << QStringList { "editor", "--window-icon=", "file" };
        QTest::newRow("icon after text") << "editor x%i" << QStringList { "editor", "x" };
        QTest::newRow("quoted program with blanks") << "\"/opt/My App/bin/app\" -x"
                                                    << QStringList{"/opt/My App/bin/app", "-x"};
        QTest::newRow("escapes inside quotes")
            << "sh \"a \\\"b\\\" \\$HOME \\`x\\` \\\\\"" << QStringList{"sh", "a \"b\" $HOME `x` \\"};
        QTest::newRow("shell characters stay text")
            << "tool ;rm -rf ~ && $(id)" << QStringList{"tool", ";rm", "-rf", "~", "&&", "$(id)"};
        QTest::newRow("empty quoted argument kept") << "tool \"\" x" << QStringList{"tool", "", "x"};
        // An unclosed quote rejects the whole line: the result is empty, never a partial command.
        QTest::newRow("open quote") << "tool \"unfinished" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }

    void splitExec()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, arguments);
        QCOMPARE(::splitExec(exec, QStringLiteral("app-icon"), QStringLiteral("My App"),
                             QStringLiteral("/apps/app.desktop")),
                 arguments);
    }

    void entriesAndLookups()
    {
        QTemporaryDir user;
        QTemporaryDir system;
        writeFile(system.filePath("org.example.Editor.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Editor\nName[xx]=Redacteur\nIcon=accessories-text-editor\n"
                  "Exec=editor %F\n\n[Desktop Action New]\nName=Other\nExec=other\n");
        writeFile(system.filePath("vendor/tool.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Tool\\sBox\nExec=tool\nStartupWMClass=toolbox-main\n");
        writeFile(system.filePath("gone.desktop"), "[Desktop Entry]\nType=Application\nName=Gone\nExec=gone\n");
        writeFile(user.filePath("gone.desktop"), "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n");
        writeFile(system.filePath("link.desktop"), "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n");
        // The user folder comes first, so its files override system files with the same id.
        DesktopEntries entries({user.path(), system.path()});

        const auto editor = entries.byId(QStringLiteral("org.example.Editor"));
        QVERIFY(editor);
        QCOMPARE(editor->name, QStringLiteral("Editor"));
        QCOMPARE(editor->path, system.filePath("org.example.Editor.desktop"));
        // The %F code is dropped from the command line.
        QCOMPARE(editor->commandLine(), QStringList{"editor"});

        // A file in a subfolder gets an id joining folder and name with a hyphen:
        // vendor/tool.desktop gives vendor-tool.
        const auto tool = entries.byId(QStringLiteral("vendor-tool"));
        QVERIFY(tool);
        // The \s escape in a value stands for a blank.
        QCOMPARE(tool->name, QStringLiteral("Tool Box"));

        // The user's hidden copy removes the system's entry; links are no applications.
        QVERIFY(!entries.byId(QStringLiteral("gone")));
        QVERIFY(!entries.byId(QStringLiteral("link")));

        // The class "Toolbox-Main" matches the StartupWMClass "toolbox-main" although the letter
        // case differs.
        QCOMPARE(entries.forWindow(WindowIdentity::ofClass("main", "Toolbox-Main"))->id, QStringLiteral("vendor-tool"));
        // The instance differs from the id only in letter case and still finds the entry.
        QCOMPARE(entries.forWindow(WindowIdentity::ofClass("org.example.editor", "Editor"))->id, QStringLiteral("org.example.Editor"));
        QVERIFY(!entries.forWindow(WindowIdentity::ofClass("xmessage", "Xmessage")));
        // A window with no instance and no class matches nothing.
        QVERIFY(!entries.forWindow(WindowIdentity::ofClass({}, {})));

        // Paths are compared after resolving "..", so a roundabout path still finds the entry.
        QCOMPARE(entries.byPath(system.filePath("vendor/../vendor/tool.desktop"))->id, QStringLiteral("vendor-tool"));
        QVERIFY(!entries.byPath(system.filePath("missing.desktop")));

        // Installed after the first look: found when a lookup by id misses.
        writeFile(user.filePath("late.desktop"), "[Desktop Entry]\nType=Application\nName=Late\nExec=late\n");
        // A miss by id makes the folders be searched again, so an entry written after construction
        // is found.
        QVERIFY(entries.byId(QStringLiteral("late")));
    }

    // uxterm's windows are WM_CLASS "xterm", "UXTerm": the entry named by
    // the class wins over the one named by the instance, StartupWMClass over
    // the id, and a match of letter case over one without, wherever the
    // entries are.
    void mostSpecificEntryWins_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("id");
        QTest::newRow("uxterm by its class") << "xterm" << "UXTerm" << "uxterm";
        QTest::newRow("xterm by its class") << "xterm" << "XTerm" << "xterm";
        QTest::newRow("StartupWMClass before id") << "term" << "term-main" << "org.example.Term";
        // Foo's id equals the class letter for letter, while other's StartupWMClass matches it
        // only without case, so Foo wins although its folder is searched second.
        QTest::newRow("letter case before any case") << "foo" << "Foo" << "Foo";
        // The class matches nothing, so the instance editor picks editor.desktop.
        QTest::newRow("the instance when no class matches") << "editor" << "Editor-Bin" << "editor";
        // The instance matches both term-main's id and org.example.Term's StartupWMClass;
        // StartupWMClass wins.
        QTest::newRow("StartupWMClass of the instance") << "term-main" << "Unrelated" << "org.example.Term";
        // A default DesktopEntry has an empty id, so no match compares as "".
        QTest::newRow("no entry") << "xmessage" << "Xmessage" << "";
    }

    void mostSpecificEntryWins()
    {
        QFETCH(QString, instance);
        QFETCH(QString, windowClass);
        QFETCH(QString, id);
        QTemporaryDir first;
        QTemporaryDir second;
        // Files are spread over both folders so the winner never depends on folder order.
        const QByteArray entry = "[Desktop Entry]\nType=Application\nName=Some\nExec=some\n";
        writeFile(first.filePath("xterm.desktop"), entry);
        writeFile(second.filePath("uxterm.desktop"), entry);
        writeFile(first.filePath("term-main.desktop"), entry);
        writeFile(second.filePath("org.example.Term.desktop"), entry + "StartupWMClass=term-main\n");
        writeFile(first.filePath("other.desktop"), entry + "StartupWMClass=foo\n");
        writeFile(second.filePath("Foo.desktop"), entry);
        writeFile(second.filePath("editor.desktop"), entry);
        DesktopEntries entries({first.path(), second.path()});
        QCOMPARE(entries.forWindow(WindowIdentity::ofClass(instance, windowClass)).value_or(DesktopEntry()).id, id);
    }

    void availability_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QStringList>("desktops");
        QTest::addColumn<bool>("available");
        const QStringList gnome{"GNOME"};
        QTest::newRow("for every desktop") << QByteArray() << QStringList() << true;
        QTest::newRow("only in this one") << QByteArray("OnlyShowIn=XFCE;GNOME;") << gnome << true;
        QTest::newRow("only in another") << QByteArray("OnlyShowIn=KDE;") << gnome << false;
        // With no current desktop named, an OnlyShowIn list makes the entry unavailable.
        QTest::newRow("only in some, no desktop named") << QByteArray("OnlyShowIn=KDE") << QStringList() << false;
        QTest::newRow("not in this one") << QByteArray("NotShowIn=GNOME;") << gnome << false;
        QTest::newRow("not in another") << QByteArray("NotShowIn=KDE;") << gnome << true;
        QTest::newRow("the first desktop decides")
            << QByteArray("OnlyShowIn=B;\nNotShowIn=A;") << QStringList{"A", "B"} << false;
        QTest::newRow("the first desktop decides, again")
            << QByteArray("OnlyShowIn=B;\nNotShowIn=A;") << QStringList{"B", "A"} << true;
        // TryExec names a program that must be found on PATH or at an absolute path.
        QTest::newRow("TryExec on the path") << QByteArray("TryExec=sh") << gnome << true;
        QTest::newRow("TryExec absolute") << QByteArray("TryExec=/bin/sh") << gnome << true;
        QTest::newRow("TryExec missing") << QByteArray("TryExec=vantrel-no-such-program") << gnome << false;
        // The file exists but is not executable, so the entry is unavailable.
        QTest::newRow("TryExec not executable") << QByteArray("TryExec=/etc/passwd") << gnome << false;
        QTest::newRow("TryExec a folder") << QByteArray("TryExec=/bin") << gnome << false;
    }

    void availability()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QStringList, desktops);
        QFETCH(bool, available);
        const std::optional<DesktopEntry> entry = readEntry("Exec=app\n" + keys);
        QVERIFY(entry);
        QCOMPARE(entry->isAvailable(desktops), available);
    }

    // A window goes to the entry meant for the desktop it runs on.
    void windowsFindTheEntryOfThisDesktop()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath("a.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=t\nStartupWMClass=Term\nOnlyShowIn=KDE;\n");
        writeFile(folder.filePath("b.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Gone\nExec=t\nStartupWMClass=Term\nTryExec=vantrel-none\n");
        writeFile(folder.filePath("c.desktop"),
                  "[Desktop Entry]\nType=Application\nName=This\nExec=t\nStartupWMClass=term\nNotShowIn=KDE;\n");
        // The current desktop is saved, set to GNOME while the entries are read and the lookup
        // runs, then put back.
        const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        DesktopEntries entries({folder.path()});
        // a.desktop shows only in KDE and b.desktop's TryExec program does not exist, so only
        // c.desktop is left, whose StartupWMClass matches the class only without case.
        const std::optional<DesktopEntry> entry = entries.forWindow(WindowIdentity::ofClass("term", "Term"));
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        QCOMPARE(entry.value_or(DesktopEntry()).name, QStringLiteral("This"));
    }

    void execMustBeUtf8_data()
    {
        QTest::addColumn<QByteArray>("exec");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("UTF-8") << QByteArray("tool caf\xc3\xa9") << QStringList{"tool", "caf\u00e9"};
        QTest::newRow("a replacement character written as such")
            << QByteArray("tool \xef\xbf\xbd") << QStringList{"tool", "\ufffd"};
        // An Exec line that is not valid UTF-8 yields an empty command line rather than decoded
        // text.
        QTest::newRow("Latin-1") << QByteArray("tool caf\xe9") << QStringList();
        QTest::newRow("a stray byte") << QByteArray("\xfftool") << QStringList();
        QTest::newRow("a cut sequence") << QByteArray("tool \xc3") << QStringList();
    }

    void execMustBeUtf8()
    {
        QFETCH(QByteArray, exec);
        QFETCH(QStringList, arguments);
        // The invalid byte in Name[xx] leaves the entry readable; only Exec is checked.
        const std::optional<DesktopEntry> entry = readEntry("Exec=" + exec + "\nName[xx]=\xff");
        QVERIFY(entry);
        QCOMPARE(entry->commandLine(), arguments);
    }

    void modifierMask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<quint64>("flags");

        QTest::newRow("none") << 0 << quint64(0);
        // Mod1 is read as Option and Mod4 as Command.
        QTest::newRow("alt is option") << int(XCB_MOD_MASK_1) << quint64(ModifierFlag::Option);
        QTest::newRow("super is command") << int(XCB_MOD_MASK_4) << quint64(ModifierFlag::Command);
        QTest::newRow("all five")
            << int(XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4)
            << quint64(ModifierFlag::Shift | ModifierFlag::CapsLock | ModifierFlag::Control | ModifierFlag::Option
                       | ModifierFlag::Command);
        // Pointer buttons, Mod2 and Mod5 add no flags.
        QTest::newRow("buttons and other modifiers ignored")
            << (int(XCB_KEY_BUT_MASK_BUTTON_1) | int(XCB_MOD_MASK_2) | int(XCB_MOD_MASK_5)) << quint64(0);
    }

    void modifierMask()
    {
        QFETCH(int, mask);
        QFETCH(quint64, flags);
        // X11 event state fields are 16 bits wide, so the mask is narrowed to uint16_t.
        QCOMPARE(modifierFlagsFromX11Mask(uint16_t(mask)), flags);
    }
};

VANTREL_TEST(DesktopEntryTest)
#include "DesktopEntryTest.moc"
