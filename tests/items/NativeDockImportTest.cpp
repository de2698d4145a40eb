#include "items/AppIconCache.h"
#include "items/IncludedAppsManager.h"
#include "items/NativeDockImport.h"
#include "platform/propertylist/PropertyList.h"
#include "support/CapturedOutput.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PropertyList::Format)

namespace {

QVariantMap appTile(const QString &label, const QString &bundleIdentifier, const QString &url)
{
    return QVariantMap{
        {"GUID", qint64(1234)},
        {"tile-type", "file-tile"},
        {"tile-data",
         QVariantMap{{"file-label", label},
                     {"bundle-identifier", bundleIdentifier},
                     {"file-type", qint64(41)},
                     {"file-data", QVariantMap{{"_CFURLString", url}, {"_CFURLStringType", qint64(15)}}}}},
    };
}

QVariantMap spacerTile()
{
    return QVariantMap{{"tile-type", "spacer-tile"}, {"tile-data", QVariantMap()}};
}

// The pinned entries as "name|bundle identifier|file path".
QStringList describe(const IncludedAppsManager &included)
{
    QStringList lines;
    for (const MyIncludedApps &entry : included.includedApps())
        lines << entry.name + "|" + entry.bundleIdentifier + "|" + entry.filePath;
    return lines;
}

struct ImportFixture {
    TemporaryDefaults defaults;
    FakeWorkspace workspace;
    AppIconCache icons{workspace};
    QTemporaryDir home;
    IncludedAppsManager included{defaults, workspace, icons, home.path()};
    QString path = home.filePath("com.apple.dock.plist");
};

const QString done = QStringLiteral("Successfully added fixed Dock apps to Vantrel.");

} // namespace

class NativeDockImportTest : public QObject {
    Q_OBJECT
private slots:
    void importsInDockOrder_data()
    {
        QTest::addColumn<PropertyList::Format>("format");
        QTest::newRow("binary") << PropertyList::Format::Binary;
        QTest::newRow("xml") << PropertyList::Format::Xml;
    }

    void importsInDockOrder()
    {
        QFETCH(PropertyList::Format, format);
        ImportFixture fixture;
        fixture.included.addIncludedApp("Mail", QStringLiteral("com.apple.mail"), QStringLiteral("/Applications/Mail.app"));
        fixture.included.addIncludedApp("My Notes", QStringLiteral("com.apple.Notes"), QStringLiteral("/Applications/Notes.app"));
        const QVariantMap preferences{
            {"tilesize", 48.0},
            {"persistent-apps",
             QVariantList{
                 appTile("Safari", "com.apple.Safari", "file:///Applications/Safari.app/"),
                 spacerTile(),
                 appTile("Mail", "com.apple.mail", "file:///Applications/Mail.app/"),
                 appTile("Visual Studio Code", "com.microsoft.VSCode",
                         "file:///Applications/Visual%20Studio%20Code.app/"),
                 appTile("Notes", "com.apple.Notes", "file:///Applications/Notes.app/"),
                 appTile("Safari", "com.apple.Safari", "file:///Applications/Safari.app/"),
                 appTile("Broken", "org.broken", "file:///bad path/"),
             }},
        };
        QVERIFY(PropertyList::writeFile(fixture.path, preferences, format));

        CapturedOutput output;
        importPinnedAppsFromNativeDock(fixture.path, fixture.included);
        QCOMPARE(describe(fixture.included),
                 (QStringList{"Mail|com.apple.mail|/Applications/Mail.app",
                              "My Notes|com.apple.Notes|/Applications/Notes.app",
                              "Safari|com.apple.Safari|/Applications/Safari.app",
                              "Visual Studio Code|com.microsoft.VSCode|/Applications/Visual Studio Code.app",
                              "Notes|com.apple.Notes|/Applications/Notes.app"}));
        QCOMPARE(output.lines(),
                 (QStringList{"Original URL string: file:///Applications/Safari.app/",
                              "Converted file path: /Applications/Safari.app",
                              "Original URL string: file:///Applications/Mail.app/",
                              "Converted file path: /Applications/Mail.app",
                              "Original URL string: file:///Applications/Visual%20Studio%20Code.app/",
                              "Converted file path: /Applications/Visual Studio Code.app",
                              "Original URL string: file:///Applications/Notes.app/",
                              "Converted file path: /Applications/Notes.app",
                              "Original URL string: file:///Applications/Safari.app/",
                              "Converted file path: /Applications/Safari.app", done}));

        // Saved as it went, and a second run adds nothing.
        QCOMPARE(IncludedAppsManager(fixture.defaults, fixture.workspace, fixture.icons, fixture.home.path())
                     .includedApps()
                     .size(),
                 5);
        importPinnedAppsFromNativeDock(fixture.path, fixture.included);
        QCOMPARE(fixture.included.includedApps().size(), 5);
    }

    // Files as the system Dock writes them, made by other tools than ours:
    // dates, data, large integers, UTF-16 text in the binary one.
    void preferenceFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("xml") << "com.apple.dock.xml.plist";
        QTest::newRow("binary") << "com.apple.dock.binary.plist";
    }

    void preferenceFiles()
    {
        QFETCH(QString, fileName);
        const QString path = QFINDTESTDATA("fixtures/" + fileName);
        QVERIFY(!path.isEmpty());

        ImportFixture fixture;
        CapturedOutput output;
        importPinnedAppsFromNativeDock(path, fixture.included);
        QCOMPARE(describe(fixture.included),
                 (QStringList{"Safari|com.apple.Safari|/Applications/Safari.app",
                              "Éditeur de texte|org.example.editeur|/Applications/Éditeur de texte.app",
                              "Mail|com.apple.mail|/System/Applications/Mail.app"}));
        QCOMPARE(output.lines(),
                 (QStringList{"Original URL string: file:///Applications/Safari.app/",
                              "Converted file path: /Applications/Safari.app",
                              "Original URL string: file:///Applications/%C3%89diteur%20de%20texte.app/",
                              "Converted file path: /Applications/Éditeur de texte.app",
                              "Original URL string: file:///System/Applications/Mail.app/",
                              "Converted file path: /System/Applications/Mail.app", done}));
    }

    void unreadablePreferences_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");

        const QStringList unreadable{"Could not read Dock preferences."};
        const QStringList noApps{"Could not find persistent apps in Dock preferences."};
        const QByteArray valid = *PropertyList::toData(
            QVariantMap{{"persistent-apps", QVariantList{appTile("Safari", "com.apple.Safari", "file:///S.app/")}}},
            PropertyList::Format::Binary);

        QTest::newRow("missing file") << QByteArray("<missing>") << unreadable;
        QTest::newRow("not a property list") << QByteArray("hello") << unreadable;
        QTest::newRow("truncated binary") << valid.left(valid.size() / 2) << unreadable;
        // An array holding itself: object 0 is a one-element array referring to object 0.
        QTest::newRow("cyclic binary")
            << QByteArray("bplist00\xa1\x00\x08\x00\x00\x00\x00\x00\x00\x01\x01"
                          "\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00"
                          "\x00\x00\x00\x00\x00\x00\x00\x0a",
                          8 + 3 + 32)
            << unreadable;
        QTest::newRow("a label holding a NUL")
            << QByteArray(valid).replace("Safari", QByteArray("Saf\0ri", 6)) << unreadable;
        QTest::newRow("root is an array")
            << *PropertyList::toData(QVariantList{QVariantMap()}, PropertyList::Format::Xml) << unreadable;
        QTest::newRow("no persistent apps")
            << *PropertyList::toData(QVariantMap{{"tilesize", 48.0}}, PropertyList::Format::Xml) << noApps;
        QTest::newRow("persistent apps not an array")
            << *PropertyList::toData(QVariantMap{{"persistent-apps", "Safari"}}, PropertyList::Format::Xml) << noApps;
        QTest::newRow("a tile that is no dictionary")
            << *PropertyList::toData(QVariantMap{{"persistent-apps", QVariantList{spacerTile(), "x"}}},
                                     PropertyList::Format::Xml)
            << noApps;
        QTest::newRow("empty array")
            << *PropertyList::toData(QVariantMap{{"persistent-apps", QVariantList()}}, PropertyList::Format::Binary)
            << QStringList{done};
        QTest::newRow("values of other types skipped")
            << *PropertyList::toData(
                   QVariantMap{{"persistent-apps",
                                QVariantList{QVariantMap{{"tile-data", QVariantMap{{"file-label", qint64(3)}}}},
                                             appTile("Safari", "com.apple.Safari", "")}}},
                   PropertyList::Format::Binary)
            << QStringList{done};
    }

    void unreadablePreferences()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);

        ImportFixture fixture;
        if (content != "<missing>") {
            QFile file(fixture.path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        CapturedOutput output;
        importPinnedAppsFromNativeDock(fixture.path, fixture.included);
        QCOMPARE(output.lines(), lines);
        QVERIFY(fixture.included.includedApps().isEmpty());
    }
};

VANTREL_TEST(NativeDockImportTest)
#include "NativeDockImportTest.moc"
