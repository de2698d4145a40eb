/*
 * Runs the defaults tool as the program runs it, as shell commands through ShellRunner's desktop
 * runner, and checks both what it prints and the property list it leaves at com.apple.dock.plist
 * under the home folder's Library/Preferences. init() deletes that file before every test function
 * and data row, so each one starts with no domain. The tests cover value types and their printed
 * forms, appending to arrays and merging into dictionaries, failing commands that must leave the
 * stored value alone, deleting the whole domain, thirty concurrent writers, the case of the domain
 * name, and existing files whose contents must survive either key for key or byte for byte. Stored
 * results are read back with PropertyList::readFile.
 */
#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/PropertyList.h"
#include "platform/system/ShellRunner.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The stand-in defaults tool, run as the program runs it: through zsh.
class DefaultsToolTest : public QObject {
    Q_OBJECT

    static QString preferenceFile()
    {
        return QDir::homePath() + QStringLiteral("/Library/Preferences/com.apple.dock.plist");
    }

    // Each call makes a new desktop runner and allows 120 seconds. The failure tests look for the
    // tool's error messages in output, so output carries those messages too.
    static ShellResult run(const QString &command)
    {
        return ShellRunner::createDesktop()->runShellCommand(command, std::chrono::seconds(120));
    }

private slots:
    // Runs before each test function and each data row, so no domain file carries over from one to
    // the next.
    void init() { QFile::remove(preferenceFile()); }

    // value is pasted after the key as shell text, so zsh takes its quotes apart before the tool
    // sees them; printed is the exact output of a read, including the trailing newline.
    void writeThenRead_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("printed");
        // Floats print in their shortest form: 64.0 prints as 64 and 1e3 as 1000.
        QTest::newRow("whole float") << "-float 64.0" << "64\n";
        QTest::newRow("fraction") << "-float 0.5" << "0.5\n";
        QTest::newRow("exponent") << "-float 1e3" << "1000\n";
        // Booleans print as 1 or 0, and NO is accepted as false.
        QTest::newRow("bool true") << "-bool true" << "1\n";
        QTest::newRow("bool NO") << "-bool NO" << "0\n";
        QTest::newRow("int") << "-int 7" << "7\n";
        QTest::newRow("negative int") << "-int -3" << "-3\n";
        QTest::newRow("string") << "-string left" << "left\n";
        QTest::newRow("string with a space") << "-string 'two words'" << "two words\n";
        // An empty array still prints its parentheses, each on its own line.
        QTest::newRow("empty array over two lines") << "-array" << "(\n)\n";
        // Elements are indented four spaces. 'b c' reaches the tool as one argument and is printed
        // quoted because it holds a space.
        QTest::newRow("array of strings") << "-array a 'b c'" << "(\n    a,\n    \"b c\"\n)\n";
        // With no type flag, the value is parsed as a property-list literal, here a dictionary
        // with one pair.
        QTest::newRow("dictionary literal")
            << R"('{"tile-type"="spacer-tile";}')" << "{\n    \"tile-type\" = \"spacer-tile\";\n}\n";
        QTest::newRow("negative zero") << "-float -0" << "-0\n";
        QTest::newRow("integer spelt out") << "-integer 12" << "12\n";
        QTest::newRow("boolean spelt out") << "-boolean yes" << "1\n";
        // Hex digits of either case are accepted; data prints as its length and its bytes in
        // lowercase.
        QTest::newRow("data") << "-data 00fF10" << "{length = 3, bytes = 0x00ff10}\n";
        QTest::newRow("date as read prints it")
            << "-date '2024-01-31 12:30:05 +0000'" << "2024-01-31 12:30:05 +0000\n";
        // Dates print in UTC: 12:30:05 at -0130 is 12:30:05 plus 1 h 30 min, which is 14:00:05
        // +0000.
        QTest::newRow("date in another zone") << "-date '2024-01-31 12:30:05 -0130'" << "2024-01-31 14:00:05 +0000\n";
        QTest::newRow("date in ISO form") << "-date 2000-12-31T23:59:59Z" << "2000-12-31 23:59:59 +0000\n";
        // -dict takes keys and values in turn; keys print sorted, so a comes first although it was
        // given second, and '(x)' is parsed as a literal array.
        QTest::newRow("dictionary of pairs")
            << "-dict b 'two words' a '(x)'" << "{\n    a = (\n        x\n    );\n    b = \"two words\";\n}\n";
        QTest::newRow("empty dictionary") << "-dict" << "{\n}\n";
    }

    void writeThenRead()
    {
        QFETCH(QString, value);
        QFETCH(QString, printed);
        QCOMPARE(run(QStringLiteral("defaults write com.apple.dock key ") + value).exitStatus, 0);
        const ShellResult read = run(QStringLiteral("defaults read com.apple.dock key"));
        QCOMPARE(read.output, printed);
        QCOMPARE(read.exitStatus, 0);

        QFile file(preferenceFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Whatever type was written, the file on disk starts with the binary property-list header.
        QVERIFY(file.read(8) == "bplist00");
    }

    void arrayAddAppends()
    {
        // Exit codes are not checked here; the stored list shows whether all three steps worked.
        // The first write leaves an empty array that the two -array-add calls then extend.
        run(QStringLiteral("defaults write com.apple.dock persistent-apps -array"));
        run(QStringLiteral(R"(defaults write com.apple.dock persistent-apps -array-add '{"tile-type"="spacer-tile";}')"));
        run(QStringLiteral(R"(defaults write com.apple.dock persistent-apps -array-add '{"tile-type"="small-spacer-tile";}')"));
        const std::optional<QVariant> stored = PropertyList::readFile(preferenceFile());
        QVERIFY(stored);
        const QVariantList tiles = stored->toMap().value(QStringLiteral("persistent-apps")).toList();
        // Two tiles in the order they were added show that each -array-add appended rather than
        // replaced.
        QCOMPARE(tiles.size(), 2);
        QCOMPARE(tiles[0].toMap().value(QStringLiteral("tile-type")), QVariant(QStringLiteral("spacer-tile")));
        QCOMPARE(tiles[1].toMap().value(QStringLiteral("tile-type")), QVariant(QStringLiteral("small-spacer-tile")));
    }

    void failuresChangeNothing_data()
    {
        // message is a part of the tool's output that must appear; the commands fail on a missing
        // key, an unknown domain, a bad value or a wrong type.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("read of a missing key")
            << "defaults read com.apple.dock missing" << "The domain/default pair of (com.apple.dock, missing) does not exist";
        QTest::newRow("delete of a missing key")
            << "defaults delete com.apple.dock missing" << "The domain/default pair of (com.apple.dock, missing) does not exist";
        // Only the dock domain is accepted; any other domain fails, even for a write.
        QTest::newRow("another domain") << "defaults write com.apple.finder key -bool true" << "Domain com.apple.finder does not exist";
        QTest::newRow("int that is not one")
            << "defaults write com.apple.dock tilesize -int 1x" << "Cannot write \"1x\" as -int: it is not a whole number";
        QTest::newRow("float that is not finite")
            << "defaults write com.apple.dock tilesize -float nan" << "\"nan\" as -float: it is not a finite number";
        QTest::newRow("bool that is not one")
            << "defaults write com.apple.dock tilesize -bool maybe" << "\"maybe\" as -bool: it is not true, false, yes or no";
        QTest::newRow("data of an odd length")
            << "defaults write com.apple.dock tilesize -data abc" << "it is not an even number of hex digits";
        // February 30 does not exist, so this date is refused although its form is right.
        QTest::newRow("date that is not one")
            << "defaults write com.apple.dock tilesize -date 2024-02-30" << "it is not a date such as";
        QTest::newRow("a type without its value") << "defaults write com.apple.dock tilesize -int" << "-int takes one value, not 0";
        QTest::newRow("a type of no property list") << "defaults write com.apple.dock tilesize -set x" << "Unknown type -set";
        // -dict a 1 b leaves the key b without a value.
        QTest::newRow("dictionary key without a value")
            << "defaults write com.apple.dock tilesize -dict a 1 b" << "the key \"b\" has none";
        // tilesize holds a float from the set-up write, so treating it as an array or as a
        // dictionary fails.
        QTest::newRow("append to a non-array")
            << "defaults write com.apple.dock tilesize -array-add x" << "is not an array";
        QTest::newRow("add to a non-dictionary")
            << "defaults write com.apple.dock tilesize -dict-add a 1" << "is not a dictionary";
    }

    void failuresChangeNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        // Sets tilesize to 48 first. Reading 48 back after the failed command shows the failure
        // left the stored value as it was.
        run(QStringLiteral("defaults write com.apple.dock tilesize -float 48"));
        const ShellResult result = run(command);
        QVERIFY(result.exitStatus != 0);
        QVERIFY2(result.output.contains(message), qPrintable(result.output));
        QCOMPARE(run(QStringLiteral("defaults read com.apple.dock tilesize")).output, QStringLiteral("48\n"));
    }

    void dictAddKeepsOtherPairs()
    {
        QCOMPARE(run(QStringLiteral("defaults write com.apple.dock d -dict a 1 b 2")).exitStatus, 0);
        // -dict-add merges: b is overwritten with 3, a is kept and c is added; plain values such
        // as 1 stay strings, while '(x)' becomes an array.
        QCOMPARE(run(QStringLiteral("defaults write com.apple.dock d -dict-add b 3 c '(x)'")).exitStatus, 0);
        // On a key that does not exist yet, -dict-add creates a dictionary holding just the new
        // pair.
        QCOMPARE(run(QStringLiteral("defaults write com.apple.dock fresh -dict-add k v")).exitStatus, 0);
        const QVariantMap stored = PropertyList::readFile(preferenceFile())->toMap();
        const QVariantMap expected { { "a", "1" }, { "b", "3" }, { "c", QVariantList { "x" } } };
        QCOMPARE(stored.value(QStringLiteral("d")).toMap(), expected);
        QCOMPARE(stored.value(QStringLiteral("fresh")).toMap(), (QVariantMap { { "k", "v" } }));
    }

    // Deleting the domain itself, as `defaults delete com.apple.dock` does.
    void deleteWithoutAKeyRemovesTheDomain()
    {
        run(QStringLiteral("defaults write com.apple.dock tilesize -int 36"));
        // Without a key, delete removes the file itself; a read then fails with exit 1, and so
        // does a second delete of the now absent domain.
        QCOMPARE(run(QStringLiteral("defaults delete com.apple.dock")).exitStatus, 0);
        QVERIFY(!QFileInfo::exists(preferenceFile()));
        const ShellResult read = run(QStringLiteral("defaults read com.apple.dock"));
        QCOMPARE(read.exitStatus, 1);
        QVERIFY2(read.output.contains(QStringLiteral("Domain com.apple.dock does not exist")), qPrintable(read.output));
        QCOMPARE(run(QStringLiteral("defaults delete com.apple.dock")).exitStatus, 1);
    }

    // Each writer reads, changes and saves the whole file: without a lock the
    // last one to save drops what the others wrote meanwhile.
    void parallelWritersKeepEveryKey()
    {
        // zsh expands {1..30} into thirty background writes, wait holds until all of them exit,
        // and print done shows that the shell itself got through.
        const ShellResult result = run(QStringLiteral(
            "for i in {1..30}; do defaults write com.apple.dock key$i -int $i & done; wait; print done"));
        QCOMPARE(result.output, QStringLiteral("done\n"));
        // value_or avoids dereferencing an empty result when the file is missing or unreadable;
        // the size check then fails instead.
        const QVariantMap stored = PropertyList::readFile(preferenceFile()).value_or(QVariant()).toMap();
        QCOMPARE(stored.size(), 30);
        for (int i = 1; i <= 30; ++i)
            QCOMPARE(stored.value(QStringLiteral("key%1").arg(i)), QVariant(qint64(i)));
    }

    void theDomainNameIgnoresCase()
    {
        // A write with one case, a read in capitals and a delete in the first case all reach the
        // same file.
        QCOMPARE(run(QStringLiteral("defaults write com.apple.Dock tilesize -int 36")).exitStatus, 0);
        QCOMPARE(run(QStringLiteral("defaults read COM.APPLE.DOCK tilesize")).output, QStringLiteral("36\n"));
        QCOMPARE(run(QStringLiteral("defaults delete com.apple.Dock tilesize")).exitStatus, 0);
    }

    // Whatever the file holds, a command changes the key it names and nothing else.
    void otherKeysStayAsTheyAre_data()
    {
        // content is written raw as the domain file; readable says whether the tool should parse
        // it and keep its other keys, or refuse it and leave its bytes alone.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        // Encodes a dictionary as a binary property list and takes the bytes the writer returns
        // through value().
        const auto binary = [](const plist::Dictionary &map) {
            return QByteArray::fromStdString(plist::binary::write(plist::Value { map }).value());
        };
        const auto date = [](double seconds) { return plist::Value { plist::Date { seconds } }; };
        const plist::Value one { std::int64_t(1) };
        // botXtom and bot\0tom are both seven bytes long, so replace patches the binary file in
        // place and no offset inside it moves.
        QTest::newRow("a string holding a NUL")
            << binary({ { u"label", { std::u16string(u"botXtom") } } }).replace("botXtom", QByteArray("bot\0tom", 7))
            << false;
        QTest::newRow("a key holding a NUL")
            << binary({ { u"botXtom", one } }).replace("botXtom", QByteArray("bot\0tom", 7)) << false;
        // Both keys hold invalid UTF-8 and differ only in that byte; the tool must refuse the file
        // instead of rewriting it.
        QTest::newRow("two keys of different invalid UTF-8")
            << QByteArray("<plist version=\"1.0\"><dict><key>k\xff</key><true/><key>k\xfe</key><false/></dict></plist>")
            << false;
        const QByteArray xml = "<plist version=\"1.0\"><dict><key>label</key><string>x</string></dict></plist>";
        // The missing space before encoding makes the XML declaration malformed.
        QTest::newRow("XML with a malformed declaration")
            << "<?xml version=\"1.0\"encoding=\"UTF-8\"?>" + xml << false;
        QTest::newRow("XML in another encoding") << "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + xml << false;
        QTest::newRow("XML with an unknown entity")
            << QByteArray(xml).replace(">x<", ">&nbsp;<") << false;
        QTest::newRow("XML ending in half an instruction") << xml + "<?xM" << false;
        // Equal-length swaps put bytes past ASCII into the two key strings without moving any
        // offset in the binary file.
        QTest::newRow("two ASCII keys of different bytes past ASCII")
            << binary({ { u"kX", one }, { u"kY", { std::int64_t(2) } } }).replace("kX", "k\xff").replace("kY", "k\xfe") << false;
        // These dates, some negative and some with fractions, must come through a rewrite with
        // their values unchanged.
        QTest::newRow("a date before 2001 with a fraction") << binary({ { u"when", date(-1.25) } }) << true;
        QTest::newRow("a date in 1900") << binary({ { u"when", date(-3187296000.0) } }) << true;
        QTest::newRow("a date at the 32-bit limit") << binary({ { u"when", date(-2147483648.0) } }) << true;
        QTest::newRow("a date finer than milliseconds") << binary({ { u"when", date(760000000.123456789) } }) << true;
        // One file with entities, a numeric character reference, CR LF, CDATA, a 1900 date, base64
        // data, an integer past the signed 64-bit range and a real with an exponent, all of which
        // must be kept through a write.
        QTest::newRow("XML of every kind")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
                          "1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>"
                          "<key>label</key><string>a &amp; b &#x1F680;\r\n<![CDATA[<c>]]></string>"
                          "<key>when</key><date>1900-01-01T00:00:00Z</date><key>bytes</key><data>AP8=</data>"
                          "<key>n</key><integer>-5</integer><key>large</key><integer>18446744073709551615</integer>"
                          "<key>r</key><real>-0.5e3</real><key>list</key><array><true/><false/><dict/></array>"
                          "</dict></plist>")
            << true;
        QFile dock(QFINDTESTDATA("../items/fixtures/com.apple.dock.xml.plist"));
        QVERIFY(dock.open(QIODevice::ReadOnly));
        QTest::newRow("XML of a dock") << dock.readAll() << true;
    }

    void otherKeysStayAsTheyAre()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QDir().mkpath(QFileInfo(preferenceFile()).path());
        QFile file(preferenceFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        // Three writes run in turn with 30, 31 and 32; the map must equal the file as first read,
        // with only tilesize added at the last value, 32.
        if (readable) {
            const QVariantMap before = PropertyList::readFile(preferenceFile())->toMap();
            for (int size = 30; size < 33; ++size)
                QCOMPARE(run(QStringLiteral("defaults write com.apple.dock tilesize -int %1").arg(size)).exitStatus, 0);
            QVariantMap expected = before;
            expected.insert(QStringLiteral("tilesize"), qint64(32));
            QCOMPARE(PropertyList::readFile(preferenceFile())->toMap(), expected);
            return;
        }
        // For a file the tool cannot read, every command, read or write, must exit 1 with the same
        // message.
        for (const char *command : { "read com.apple.dock", "read com.apple.dock label",
                 "write com.apple.dock tilesize -int 36", "delete com.apple.dock label" }) {
            const ShellResult result = run(QStringLiteral("defaults ") + QLatin1String(command));
            QCOMPARE(result.exitStatus, 1);
            QVERIFY2(result.output.contains(QStringLiteral("Could not read the preferences of com.apple.dock")),
                qPrintable(result.output));
        }
        // The file was closed after writing, so it is reopened to check that it still holds
        // exactly the bytes written.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    void unreadableFileIsKept()
    {
        QDir().mkpath(QFileInfo(preferenceFile()).path());
        QFile file(preferenceFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a property list");
        file.close();
        // Plain text is no property list: the write must fail rather than replace the file with a
        // fresh one, and the text must remain.
        QVERIFY(run(QStringLiteral("defaults write com.apple.dock tilesize -float 48")).exitStatus != 0);
        QVERIFY(run(QStringLiteral("defaults read com.apple.dock tilesize")).exitStatus != 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a property list"));
    }
};

VANTREL_TEST(DefaultsToolTest)
#include "DefaultsToolTest.moc"
