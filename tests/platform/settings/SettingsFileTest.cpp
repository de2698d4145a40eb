/*
 * Tests the settings file reader and writer behind UserDefaults against files left by other tools
 * and by QSettings' INI form. Each test writes bytes into a QTemporaryDir and opens UserDefaults
 * on them. It then checks what reads back and what CapturedOutput logged, sets or removes keys,
 * calls sync and compares the bytes on disk. Lines the reader does not take in must survive a save
 * unchanged, and bad or oversized values must cost little processor time. QSettings itself is the
 * yardstick for how values and hand edits read.
 */
#include "platform/settings/UserDefaults.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

// The settings file as others leave it: what the program does not read stays
// in it byte for byte, and nothing in it can stall the start.
class SettingsFileTest : public QObject {
    Q_OBJECT

    // The processor time this test has used: what reading costs, however busy the machine is.
    static double cpuMilliseconds() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

    // Replaces the file's content with the given bytes. If the file cannot be opened, QVERIFY
    // records the failure and returns from this helper only, so the caller goes on.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile destructor closes the file, so the bytes are on disk once this returns.
        file.write(content);
    }

    // Gives the whole file, or an empty array when it cannot be opened, so a missing file compares
    // equal to empty content.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Each row is one line the program does not read as a setting, with the key it would name; an
    // empty key means the line adds no key to the General section.
    void foreignLinesSurviveASave_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("key");
        // A QRegion of 2^31 rectangles, as a value stream would decode it.
        QTest::newRow("region @Variant") << QByteArray(R"(region=@Variant(\0\0\0H\x7f\xff\xff\xff))") << "region";
        QTest::newRow("@Variant of an unknown type")
            << QByteArray(R"(custom=@Variant(\0\0\0\x7f\0\0\0\nNoSuchType\0))") << "custom";
        QTest::newRow("@Invalid") << QByteArray("gone=@Invalid()") << "gone";
        // Brackets and quotes in a bare value, as a hand edit leaves them; the typed getter must
        // not take it as text.
        QTest::newRow("hand-edited JSON") << QByteArray(R"(folders=[{"id":"1","name":"Work"}])") << "folders";
        QTest::newRow("a list of texts") << QByteArray("list=one, two") << "list";
        // The trailing backslash joins the next line, so both lines form one value that the reader
        // leaves alone.
        QTest::newRow("a value going on to the next line") << QByteArray("long=first \\\n  second") << "long";
        QTest::newRow("comment and blank line") << QByteArray("; a note\n\n# another") << "";
        // The same key set in another section must not count as General; the check that it reads
        // the default 40 relies on this.
        QTest::newRow("another section") << QByteArray("[Other]\nCustomDockIconSize=99\n") << "";
        QTest::newRow("a key in a group") << QByteArray("group\\CustomDockIconSize=99") << "";
        // A line starting with "=" has no key, so no key is named.
        QTest::newRow("no key") << QByteArray("= value") << "";
    }

    void foreignLinesSurviveASave()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, key);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        // CustomDock sits before the foreign line, and a reader that stopped at a bad line would
        // still pass. The second check on CustomDockIconSize after it covers that.
        writeFile(path, "[General]\nCustomDock=true\n" + lines + '\n');

        // Processor time, not wall time, so a busy machine does not break the one-second bound.
        const double start = cpuMilliseconds();
        UserDefaults defaults(path);
        QVERIFY(defaults.boolValue(QStringLiteral("CustomDock"), false));
        QVERIFY(cpuMilliseconds() - start < 1000);
        // A foreign value reads as absent to the typed getter, which gives its default, yet the
        // key is still listed.
        if (!key.isEmpty()) {
            QCOMPARE(defaults.stringValue(key, QStringLiteral("default")), QStringLiteral("default"));
            QVERIFY(defaults.keys().contains(key));
        }
        // 40 is the default; a row that leaked CustomDockIconSize=99 into General would read 99
        // here.
        QCOMPARE(defaults.doubleValue(QStringLiteral("CustomDockIconSize"), 40), 40.0);

        // One key is new and one already exists, so the save must both append a line and rewrite
        // one around the foreign lines.
        defaults.setValue(QStringLiteral("CustomDockIconSize"), 48.0);
        defaults.setValue(QStringLiteral("CustomDock"), false);
        defaults.sync();
        const QByteArray saved = readFile(path);
        // The foreign lines must appear byte for byte; on failure the whole saved file is printed.
        QVERIFY2(saved.contains(lines), saved.constData());
        QVERIFY(saved.contains("CustomDock=false\n"));
        // A fresh UserDefaults rereads the file, showing that the new key was written in a form
        // the reader takes back.
        QCOMPARE(UserDefaults(path).doubleValue(QStringLiteral("CustomDockIconSize"), 40), 48.0);
    }

    // A value from a line the program cannot parse, copied to another key, is written back as the
    // very text it came from. A QByteArray set directly is written in @ByteArray form.
    void aCopiedValueKeepsItsText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        writeFile(path, "[General]\nfolders=[{\"id\":1}, 2]\n");
        UserDefaults defaults(path);
        defaults.setValue(QStringLiteral("folders.unreadable"), defaults.value(QStringLiteral("folders")));
        defaults.setValue(QStringLiteral("folders"), QByteArray("[]"));
        defaults.sync();
        // The rewritten key keeps its place and the new key is appended at the end of the section.
        QCOMPARE(readFile(path), QByteArray("[General]\nfolders=@ByteArray([])\nfolders.unreadable=[{\"id\":1}, 2]\n"));
    }

    void anOversizedValueIsKeptUnloaded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        // Sixteen times the limit: QSettings' own form spends over six seconds
        // decoding it even in a release build; reading past it costs a fraction
        // of that, also with the sanitizers on a slow machine.
        const QByteArray huge = "big=" + QByteArray(16 * 1024 * 1024, 'x');
        // CustomDock follows the huge line, so reading it shows the reader went on past the
        // skipped value.
        writeFile(path, "[General]\n" + huge + "\nCustomDock=true\n");

        CapturedOutput output;
        const double start = cpuMilliseconds();
        {
            UserDefaults defaults(path);
            QVERIFY(defaults.boolValue(QStringLiteral("CustomDock"), false));
            const double used = cpuMilliseconds() - start;
            QVERIFY2(used < 3000, qPrintable(QStringLiteral("%1 ms").arg(used)));
            // The oversized value is never loaded, so it reads as absent.
            QCOMPARE(defaults.stringValue(QStringLiteral("big"), QString()), QString());
            defaults.setValue(QStringLiteral("CustomDock"), false);
        }
        // Exactly one line is logged, and the file's lines are counted from 1: the header is 1 and
        // the huge value 2.
        QCOMPARE(output.lines(),
            QStringList { QStringLiteral("Skipped line 2 of %1: a value over 1 MB, kept without loading it").arg(path) });
        // The save rewrites CustomDock but must carry the huge line over unchanged, right after
        // the header.
        QVERIFY(readFile(path).startsWith("[General]\n" + huge + '\n'));
    }

    // Files as other tools leave them: a key set twice, a byte-order mark,
    // Windows line ends. What the program reads and writes is what it means.
    void oddButValidFilesReadAndSaveAsMeant_data()
    {
        // Columns: the file as written, a key to set and a key to remove (empty for none), the
        // exact bytes expected after sync, and whether FinishedSetup reads as a General key.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("setKey");
        QTest::addColumn<QString>("removeKey");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<bool>("ownsFinishedSetup");
        const QByteArray byteOrderMark = "\xef\xbb\xbf";
        // With a key set twice, removing it takes out both lines, so no older value shows through
        // on a later read.
        QTest::newRow("a key removed that is set twice")
            << QByteArray("[General]\nA=old\nB=1\nA=new\n") << "" << "A" << QByteArray("[General]\nB=1\n") << false;
        // Changing a key set twice rewrites only its last line, the one a read takes.
        QTest::newRow("a key changed that is set twice")
            << QByteArray("[General]\nA=old\nA=new\n") << "A" << ""
            << QByteArray("[General]\nA=old\nA=set\n") << false;
        // Keys before any section header belong to General, and the byte-order mark stays at the
        // file's start.
        QTest::newRow("a byte-order mark before the first key")
            << byteOrderMark + "FinishedSetup=true\n" << "B" << ""
            << byteOrderMark + "FinishedSetup=true\nB=set\n" << true;
        // FinishedSetup lies in another section here, so it is not found and nothing is removed.
        QTest::newRow("a byte-order mark before another section")
            << byteOrderMark + "[Other]\nFinishedSetup=true\n" << "" << "FinishedSetup"
            << byteOrderMark + "[Other]\nFinishedSetup=true\n" << false;
        QTest::newRow("Windows line ends")
            << QByteArray("[General]\r\nA=old\r\nFinishedSetup=true\r\n[Other]\r\nC=3\r\n") << "A" << ""
            << QByteArray("[General]\r\nA=set\r\nFinishedSetup=true\r\n[Other]\r\nC=3\r\n") << true;
        // An added line takes the file's own line end, CRLF here.
        QTest::newRow("Windows line ends, a key added")
            << QByteArray("[General]\r\nFinishedSetup=true\r\n") << "A" << ""
            << QByteArray("[General]\r\nFinishedSetup=true\r\nA=set\r\n") << true;
        // With bare CR line ends, the added line also ends in a bare CR.
        QTest::newRow("old Mac line ends, a key added")
            << QByteArray("[General]\rFinishedSetup=true\rA=old\r") << "B" << ""
            << QByteArray("[General]\rFinishedSetup=true\rA=old\rB=set\r") << true;
        // The lower-case header counts as General, so the new key goes at the end of that section,
        // before [Other], not at the file's end.
        QTest::newRow("the part's name in lower case, a key added")
            << QByteArray("[general]\nFinishedSetup=true\n[Other]\nC=3\n") << "B" << ""
            << QByteArray("[general]\nFinishedSetup=true\nB=set\n[Other]\nC=3\n") << true;
        QTest::newRow("the part's name among spaces, a key changed")
            << QByteArray("[ General ]\nA=old\nFinishedSetup=true") << "A" << ""
            << QByteArray("[ General ]\nA=set\nFinishedSetup=true") << true;
        // With no final line break, one is added before the new key, whose line then ends with a
        // newline.
        QTest::newRow("no line break at the end, a key added")
            << QByteArray("[General]\nFinishedSetup=true") << "B" << ""
            << QByteArray("[General]\nFinishedSetup=true\nB=set\n") << true;
    }

    void oddButValidFilesReadAndSaveAsMeant()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, setKey);
        QFETCH(QString, removeKey);
        QFETCH(QByteArray, saved);
        QFETCH(bool, ownsFinishedSetup);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        writeFile(path, file);
        {
            UserDefaults defaults(path);
            // Shows which section the reader took as General.
            QCOMPARE(defaults.contains(QStringLiteral("FinishedSetup")), ownsFinishedSetup);
            // Only rows that set A twice check that the later value wins.
            if (file.contains("A=new"))
                QCOMPARE(defaults.stringValue(QStringLiteral("A"), {}), QStringLiteral("new"));
            if (!setKey.isEmpty())
                defaults.setValue(setKey, QStringLiteral("set"));
            if (!removeKey.isEmpty() && defaults.contains(removeKey))
                defaults.remove(removeKey);
            defaults.sync();
            // The whole file is compared, so any change beyond the one key fails.
            QCOMPARE(readFile(path), saved);
        }
        // A fresh reader checks that the removed key is gone from the file, not just from memory.
        UserDefaults reread(path);
        if (!removeKey.isEmpty())
            QVERIFY(!reread.contains(removeKey));
    }

    // A settings file kept elsewhere and linked in is saved through the link, which stays.
    void aLinkedFileIsSavedThroughItsLink()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dotfiles")));
        const QString target = dir.filePath(QStringLiteral("dotfiles/Vantrel.conf"));
        const QString link = dir.filePath(QStringLiteral("Vantrel.conf"));
        writeFile(target, "[General]\nA=1\n");
        // The save must write through to the target rather than replace the link with a plain
        // file.
        QVERIFY(QFile::link(target, link));
        UserDefaults defaults(link);
        defaults.setValue(QStringLiteral("A"), QStringLiteral("2"));
        defaults.sync();
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(target), QByteArray("[General]\nA=2\n"));
    }

    // Hand edits read as QSettings' INI form of the earlier releases read
    // them, and the file stays as it was but for the key the program sets.
    void handEditsReadAsTheIniFormRead_data()
    {
        // Each row is copied to an .ini file and read by QSettings; UserDefaults must match that
        // reading key by key.
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("the part's name in lower case") << QByteArray("[general]\nA=1\n");
        QTest::newRow("the part's name among spaces") << QByteArray("[ General ]\nA=1\n");
        QTest::newRow("the part's name in capitals, text after it") << QByteArray("[GENERAL] mine\nA=1\n");
        QTest::newRow("the part's name with no bracket") << QByteArray("[General\nA=1\n");
        QTest::newRow("parts of other names between") << QByteArray("A=1\n[Other]\nB=2\n[general]\nC=3\n");
        QTest::newRow("old Mac line ends") << QByteArray("[General]\rA=1\rB=two words\r");
        QTest::newRow("line ends of every kind") << QByteArray("[General]\r\nA=1\n\rB=2\n\rC=3");
        QTest::newRow("Latin-1 at the end") << QByteArray("[General]\nA=caf\xe9\n");
        QTest::newRow("Latin-1 before blanks") << QByteArray("[General]\nA=caf\xe9 \n");
        QTest::newRow("Latin-1 in quotes") << QByteArray("[General]\nA=\"caf\xe9\"\n");
        QTest::newRow("bytes that are never UTF-8") << QByteArray("[General]\nA=\xff\xfeok\n");
        QTest::newRow("a sequence cut by an escape") << QByteArray("[General]\nA=a\xc3\\tb\n");
        QTest::newRow("a \\u escape") << QByteArray("[General]\nA=caf\\u00e9\n");
        QTest::newRow("escapes of no meaning") << QByteArray("[General]\nA=x\\qy\nB=p\\xzz\nC=end\\x\n");
        QTest::newRow("an escaped blank at the end") << QByteArray("[General]\nA=a\\x20 \t\n");
        QTest::newRow("comments after values") << QByteArray("[General]\nA=1 ; one\nB=two words;note\nC=\"a;b\" ; c\n");
    }

    void handEditsReadAsTheIniFormRead()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        writeFile(path, file);
        const QString iniPath = dir.filePath(QStringLiteral("earlier.ini"));
        // A copy keeps QSettings' reading apart from the file that UserDefaults will save into.
        QVERIFY(QFile::copy(path, iniPath));
        QSettings earlier(iniPath, QSettings::IniFormat);
        const QStringList keys = earlier.childKeys();
        // An empty key list would make the loop below check nothing.
        QVERIFY(!keys.isEmpty());

        CapturedOutput output;
        UserDefaults defaults(path);
        for (const QString &key : keys) {
            QVERIFY2(defaults.contains(key), qPrintable(key));
            QCOMPARE(defaults.value(key), earlier.value(key));
        }
        // None of these hand edits may be logged as a skipped line.
        QCOMPARE(output.lines(), QStringList());
        defaults.setValue(QStringLiteral("New"), QStringLiteral("set"));
        defaults.sync();
        const QByteArray saved = readFile(path);
        // The save may only append; every byte of the hand-edited text stays at its place.
        QVERIFY2(saved.startsWith(file), saved.constData());
        QCOMPARE(UserDefaults(path).stringValue(QStringLiteral("New"), {}), QStringLiteral("set"));
    }

    // Each line of the file that is no setting the program reads is named
    // once, with its number and why, as the file is read; a line another
    // program adds later is named when it comes.
    void skippedLinesAreNamed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        // The file's lines are counted from 1: the comment is 1, the header 2 and CustomDock 3, so
        // the first skipped line is 4.
        writeFile(path,
            "; settings\n[General]\nCustomDock=true\nnot a setting\n= lost\ngroup\\Key=1\n"
            "region=@Variant(\\0\\0\\0H)\nlist=one, two\nquoted=a\"b\"\nlong=first \\\n"
            "wide=\\x12345\n[Other]\nnot a setting either\n");
        // %1 takes the line's number in the file and %2 the reason.
        const QString skipped = QStringLiteral("Skipped line %1 of ") + path + QStringLiteral(": %2");
        CapturedOutput output;
        UserDefaults defaults(path);
        const QStringList first {
            skipped.arg(4).arg(QStringLiteral("no \"=\" after a key")),
            skipped.arg(5).arg(QStringLiteral("no key before \"=\"")),
            skipped.arg(6).arg(QStringLiteral("a key inside a group")),
            skipped.arg(7).arg(QStringLiteral("a typed value the program does not read")),
            skipped.arg(8).arg(QStringLiteral("a list of values")),
            skipped.arg(9).arg(QStringLiteral("a quote inside the value")),
            skipped.arg(10).arg(QStringLiteral("a value that goes on past the line's end")),
            skipped.arg(11).arg(QStringLiteral("an escape past U+FFFF")),
        };
        // Each skipped General line is named once, in file order. The stray line under [Other] is
        // not named.
        QCOMPARE(output.lines(), first);

        defaults.setValue(QStringLiteral("CustomDock"), false);
        defaults.sync();
        // Saving names nothing again.
        QCOMPARE(output.lines(), first);

        QByteArray text = readFile(path);
        text.replace("[Other]", "broken=\"\n[Other]");
        const QString edited = dir.filePath(QStringLiteral("edited"));
        // The whole file is replaced by a rename, as a script would do it, for the watcher to
        // notice.
        writeFile(edited, text);
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(edited, path));
        // Only the new line is named; the earlier eight are not named again.
        QTRY_COMPARE_WITH_TIMEOUT(output.lines().size(), first.size() + 1, 20000);
        QCOMPARE(output.lines().last(), skipped.arg(12).arg(QStringLiteral("a quote inside the value")));
    }

    // Files written so far by QSettings' own INI form read as they always did,
    // and what the program writes now reads back there the same.
    void valuesReadAsInTheIniForm()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        // Text values carry separators, quotes, escapes, a leading @, padding, a byte-order-mark
        // character and a control character, all of which the INI text must represent.
        const QVariantMap values {
            { QStringLiteral("Flag"), true },
            { QStringLiteral("Size"), 42.5 },
            { QStringLiteral("Count"), 3 },
            { QStringLiteral("Text"), QString::fromUtf8("a;b, c=d é \"q\"\n\t\\") },
            { QStringLiteral("At"), QStringLiteral("@home") },
            { QStringLiteral("Empty"), QString() },
            { QStringLiteral("Padded"), QStringLiteral("  padded  ") },
            { QStringLiteral("Marked"), QStringLiteral("tab\t\uFEFFmark") },
            { QStringLiteral("includedApps"), QByteArray("[{\"name\":\"Caf\xc3\xa9\",\"path\":\"/a;b\"}]") },
            { QStringLiteral("Control"),
                QStringLiteral("bell\x07"
                               "1") },
        };
        // QSettings shares what it read of a file between all its instances in
        // a process, whatever their form, so each form gets a file of its own.
        const QString iniPath = dir.filePath(QStringLiteral("written.ini"));
        {
            // The scope ends the QSettings instance, which writes the file before it is copied.
            QSettings ini(iniPath, QSettings::IniFormat);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                ini.setValue(it.key(), it.value());
        }
        QVERIFY(QFile::copy(iniPath, path));
        // Takes any reader of a key, so the same checks run on UserDefaults and on QSettings.
        const auto expectSame = [&](const auto &read) {
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                QCOMPARE(read(it.key()).toString(), it.value().toString());
            // includedApps holds UTF-8 JSON bytes, compared exactly as bytes.
            QCOMPARE(read(QStringLiteral("includedApps")).toByteArray(),
                values.value(QStringLiteral("includedApps")).toByteArray());
        };
        {
            UserDefaults defaults(path);
            expectSame([&](const QString &key) { return defaults.value(key); });
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                defaults.remove(it.key());
            defaults.sync();
            // Removing every key must leave only the General header, so no value survived in a
            // form the reader skipped.
            QCOMPARE(readFile(path), QByteArray("[General]\n"));
            // Set again and saved as the scope ends, for QSettings to read back.
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                defaults.setValue(it.key(), it.value());
        }
        // A fresh path, so this QSettings reads what UserDefaults wrote rather than anything an
        // earlier instance kept.
        const QString checkPath = dir.filePath(QStringLiteral("check.ini"));
        QVERIFY(QFile::copy(path, checkPath));
        QSettings ini(checkPath, QSettings::IniFormat);
        expectSame([&](const QString &key) { return ini.value(key); });
    }
};

VANTREL_TEST(SettingsFileTest)
#include "SettingsFileTest.moc"
