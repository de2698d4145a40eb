/*
 * Checks that pinned apps are imported from a Dock preference property list into the pinned-app
 * store. Tests build preference trees in memory and write them in binary or XML form with the
 * property-list writers. They then run importPinnedAppsFromNativeDock on the file and compare the
 * store's entries and the printed lines exactly. Fixture files made elsewhere cover reading real
 * files. A table of broken inputs pins down which of two failure messages each case prints and
 * that nothing is added.
 */
#include "items/AppIconCache.h"
#include "items/IncludedAppsManager.h"
#include "items/NativeDockImport.h"
#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/XmlPlist.h"
#include "support/CapturedOutput.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace std::string_literals;

enum class PlistForm { Binary, Xml };

// Lets PlistForm serve as a QTest data column; QFETCH needs a registered metatype.
Q_DECLARE_METATYPE(PlistForm)

namespace {

// One application tile in the shape the import reads: label and bundle identifier inside
// tile-data, the app's file URL as _CFURLString inside file-data; the other keys hold fixed
// values.
plist::Value appTile(const std::u16string &label, const std::u16string &bundleIdentifier, const std::u16string &url)
{
    return {plist::Dictionary{
        {u"GUID", {std::int64_t(1234)}},
        {u"tile-type", {u"file-tile"s}},
        {u"tile-data",
         {plist::Dictionary{{u"file-label", {label}},
                            {u"bundle-identifier", {bundleIdentifier}},
                            {u"file-type", {std::int64_t(41)}},
                            {u"file-data",
                             {plist::Dictionary{{u"_CFURLString", {url}}, {u"_CFURLStringType", {std::int64_t(15)}}}}}}}},
    }};
}

// A spacer tile; the import adds nothing and prints nothing for it.
plist::Value spacerTile()
{
    return {plist::Dictionary{{u"tile-type", {u"spacer-tile"s}}, {u"tile-data", {plist::Dictionary()}}}};
}

plist::Value preferences(plist::Value persistentApps)
{
    return {plist::Dictionary{{u"persistent-apps", std::move(persistentApps)}}};
}

QByteArray written(const plist::Value &value, PlistForm form)
{
    const std::optional<std::string> data
        = form == PlistForm::Binary ? plist::binary::write(value) : plist::xml::write(value);
    // value() throws if the writer returns no data, so a tree that cannot be written aborts the
    // test instead of giving an empty file.
    return QByteArray::fromStdString(data.value());
}

// The pinned entries as "name|bundle identifier|file path".
QStringList describeImport(const IncludedAppsManager &included)
{
    QStringList lines;
    for (const MyIncludedApps &entry : included.includedApps())
        lines << entry.name + "|" + entry.bundleIdentifier + "|" + entry.filePath;
    return lines;
}

// Members are built in declaration order, so the store follows everything it is given, and path,
// inside the temporary home, comes after home.
struct ImportFixture {
    TemporaryDefaults defaults;
    FakeWorkspace workspace;
    AppIconCache icons{workspace};
    QTemporaryDir home;
    IncludedAppsManager included{defaults, workspace, icons, home.path()};
    QString path = home.filePath("com.apple.dock.plist");
};

// Printed last whenever the list of tiles could be read, even when nothing is added.
const QString done = QStringLiteral("Successfully added fixed Dock apps to Vantrel.");

} // namespace

class NativeDockImportTest : public QObject {
    Q_OBJECT
private slots:
    void importsInDockOrder_data()
    {
        QTest::addColumn<PlistForm>("form");
        QTest::newRow("binary") << PlistForm::Binary;
        QTest::newRow("xml") << PlistForm::Xml;
    }

    void importsInDockOrder()
    {
        QFETCH(PlistForm, form);
        ImportFixture fixture;
        const QString apps = fixture.home.path() + QStringLiteral("/Applications");
        // Safari gets no folder, so its tile is reported as not installed; the other three exist.
        for (const char *name : {"Mail.app", "Visual Studio Code.app", "Notes.app"})
            QVERIFY(QDir().mkpath(apps + u'/' + QLatin1String(name)));
        const auto url = [&](const char *encoded) {
            return QStringLiteral("file://%1/%2/").arg(apps, QLatin1String(encoded)).toStdU16String();
        };
        // Mail is pinned before the import, so its tile adds nothing; Notes is pinned as "My
        // Notes", yet the import still adds a Notes entry, once although two tiles name it.
        fixture.included.addIncludedApp("Mail", QStringLiteral("com.apple.mail"), apps + QStringLiteral("/Mail.app"));
        fixture.included.addIncludedApp("My Notes", QStringLiteral("com.apple.Notes"), apps + QStringLiteral("/Notes.app"));
        // Tiles in order: Safari not installed, a spacer, Mail already pinned, a percent-encoded
        // path, Notes twice, and a URL with a raw space that gets no output line and no entry.
        const plist::Value dock{plist::Dictionary{
            {u"tilesize", {48.0}},
            {u"persistent-apps",
             {plist::Array{
                 appTile(u"Safari", u"com.apple.Safari", url("Safari.app")),
                 spacerTile(),
                 appTile(u"Mail", u"com.apple.mail", url("Mail.app")),
                 appTile(u"Visual Studio Code", u"com.microsoft.VSCode", url("Visual%20Studio%20Code.app")),
                 appTile(u"Notes", u"com.apple.Notes", url("Notes.app")),
                 appTile(u"Notes", u"com.apple.Notes", url("Notes.app")),
                 appTile(u"Broken", u"org.broken", u"file:///bad path/"),
             }}},
        }};
        QFile file(fixture.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(written(dock, form));
        file.close();

        CapturedOutput output;
        importPinnedAppsFromNativeDock(fixture.path, fixture.included);
        QStringList expected{"Mail|com.apple.mail|$A/Mail.app", "My Notes|com.apple.Notes|$A/Notes.app",
                             "Visual Studio Code|com.microsoft.VSCode|$A/Visual Studio Code.app",
                             "Notes|com.apple.Notes|$A/Notes.app"};
        QCOMPARE(describeImport(fixture.included), expected.replaceInStrings(QStringLiteral("$A"), apps));
        // Each file tile prints its URL and the decoded path; only Safari adds a line of its own,
        // and the already pinned and repeated tiles print nothing more.
        QStringList lines{"Original URL string: file://$A/Safari.app/",
                          "Converted file path: $A/Safari.app",
                          "Safari is not installed here; skipped.",
                          "Original URL string: file://$A/Mail.app/",
                          "Converted file path: $A/Mail.app",
                          "Original URL string: file://$A/Visual%20Studio%20Code.app/",
                          "Converted file path: $A/Visual Studio Code.app",
                          "Original URL string: file://$A/Notes.app/",
                          "Converted file path: $A/Notes.app",
                          "Original URL string: file://$A/Notes.app/",
                          "Converted file path: $A/Notes.app", done};
        QCOMPARE(output.lines(), lines.replaceInStrings(QStringLiteral("$A"), apps));

        // Saved as it went, and a second run adds nothing.
        QCOMPARE(IncludedAppsManager(fixture.defaults, fixture.workspace, fixture.icons, fixture.home.path())
                     .includedApps()
                     .size(),
                 4);
        importPinnedAppsFromNativeDock(fixture.path, fixture.included);
        QCOMPARE(fixture.included.includedApps().size(), 4);
    }

    // Files as the system Dock writes them, made by other tools than ours:
    // dates, data, large integers, UTF-16 text in the binary one. Their
    // applications are none of this system's.
    void preferenceFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("xml") << "com.apple.dock.xml.plist";
        QTest::newRow("binary") << "com.apple.dock.binary.plist";
    }

    void preferenceFiles()
    {
        QFETCH(QString, fileName);
        // QFINDTESTDATA gives an empty string when the fixture is not found, hence the check.
        const QString path = QFINDTESTDATA("fixtures/" + fileName);
        QVERIFY(!path.isEmpty());

        ImportFixture fixture;
        CapturedOutput output;
        importPinnedAppsFromNativeDock(path, fixture.included);
        QCOMPARE(describeImport(fixture.included), QStringList());
        // None of the listed applications exists here, so each is skipped; percent escapes in the
        // URL are decoded in the converted path.
        QCOMPARE(output.lines(),
                 (QStringList{"Original URL string: file:///Applications/Safari.app/",
                              "Converted file path: /Applications/Safari.app",
                              "Safari is not installed here; skipped.",
                              "Original URL string: file:///Applications/%C3%89diteur%20de%20texte.app/",
                              "Converted file path: /Applications/Éditeur de texte.app",
                              "Éditeur de texte is not installed here; skipped.",
                              "Original URL string: file:///System/Applications/Mail.app/",
                              "Converted file path: /System/Applications/Mail.app",
                              "Mail is not installed here; skipped.", done}));
    }

    void unreadablePreferences_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");

        // The first message is for a file that cannot be read as a preference dictionary, the
        // second for a readable one with no usable persistent-apps array.
        const QStringList unreadable{"Could not read Dock preferences."};
        const QStringList noApps{"Could not find persistent apps in Dock preferences."};
        // A valid binary file, reused to make the truncated and NUL rows.
        const QByteArray valid = written(
            preferences({plist::Array{appTile(u"Safari", u"com.apple.Safari", u"file:///S.app/")}}), PlistForm::Binary);

        // Sentinel: this row writes no file at all.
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
        // The replacement keeps the length, so offsets in the binary still line up; the file must
        // still be rejected as unreadable.
        QTest::newRow("a label holding a NUL")
            << QByteArray(valid).replace("Safari", QByteArray("Saf\0ri", 6)) << unreadable;
        // Renames the declared encoding in the XML header; such a file must be rejected.
        QTest::newRow("XML in another encoding")
            << QByteArray(written(preferences({plist::Array{appTile(u"Safari", u"com.apple.Safari", u"file:///S.app/")}}),
                                  PlistForm::Xml))
                   .replace("UTF-8", "Shift_JIS")
            << unreadable;
        // A root that is no dictionary is unreadable, not merely without apps.
        QTest::newRow("root is an array")
            << written({plist::Array{{plist::Dictionary()}}}, PlistForm::Xml) << unreadable;
        QTest::newRow("no persistent apps")
            << written({plist::Dictionary{{u"tilesize", {48.0}}}}, PlistForm::Xml) << noApps;
        QTest::newRow("persistent apps not an array") << written(preferences({u"Safari"s}), PlistForm::Xml) << noApps;
        // One tile that is not a dictionary rejects the whole array, even after a valid spacer
        // tile.
        QTest::newRow("a tile that is no dictionary")
            << written(preferences({plist::Array{spacerTile(), {u"x"s}}}), PlistForm::Xml) << noApps;
        QTest::newRow("empty array") << written(preferences({plist::Array()}), PlistForm::Binary) << QStringList{done};
        // A label of the wrong type and an empty URL are skipped without a message; only the
        // closing line is printed.
        QTest::newRow("values of other types skipped")
            << written(preferences({plist::Array{
                           {plist::Dictionary{
                               {u"tile-data", {plist::Dictionary{{u"file-label", {std::int64_t(3)}}}}}}},
                           appTile(u"Safari", u"com.apple.Safari", u"")}}),
                       PlistForm::Binary)
            << QStringList{done};
    }

    void unreadablePreferences()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);

        ImportFixture fixture;
        // For the sentinel row the file is never created.
        if (content != "<missing>") {
            QFile file(fixture.path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        CapturedOutput output;
        importPinnedAppsFromNativeDock(fixture.path, fixture.included);
        QCOMPARE(output.lines(), lines);
        // No row adds an entry.
        QVERIFY(fixture.included.includedApps().isEmpty());
    }
};

VANTREL_TEST(NativeDockImportTest)
#include "NativeDockImportTest.moc"
