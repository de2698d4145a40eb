/*
 * Checks the JSON records for dock items: which stored lists decode, how the kind of an entry is
 * decided, and how records are written back. decodeList turns an array into a list of records or
 * nothing, and toJson/fromJson round-trip a single record. The tests compare decoded ids against
 * one upper-case UUID and compare re-decoded records with the originals. Folder and MyApp records
 * are covered for their required and optional keys.
 */
#include "items/Folder.h"
#include "items/ItemJson.h"
#include "items/MyApp.h"
#include "items/MyIncludedApps.h"
#include "support/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// The id every test record uses, written upper-case as the encoder writes it.
const char *upperId = "0F8FAD5B-D9CB-469F-A165-70867728950E";

QJsonArray parse(const char *json)
{
    // A text that is not a JSON array gives an empty array.
    return QJsonDocument::fromJson(QByteArray(json)).array();
}
} // namespace

class ItemRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void decodingRules_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("hasIconPath");

        QTest::newRow("complete") << QByteArray(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Mail","bundleIdentifier":"org.mail","filePath":"/a","iconPath":"/i.png"}])") << true << true;
        // A missing or null iconPath still decodes, leaving the record without an icon path.
        QTest::newRow("icon missing") << QByteArray(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Mail","bundleIdentifier":"b","filePath":"/a"}])") << true << false;
        QTest::newRow("icon null") << QByteArray(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Mail","bundleIdentifier":"b","filePath":"/a","iconPath":null}])") << true << false;
        QTest::newRow("extra keys ignored") << QByteArray(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Mail","bundleIdentifier":"b","filePath":"/a","kind":7}])") << true << false;
        // A lower-case id decodes to the same UUID as the upper-case one.
        QTest::newRow("lower-case id") << QByteArray(R"([{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Mail","bundleIdentifier":"b","filePath":"/a"}])") << true << false;
        // A missing or null required key, or an iconPath that is neither a string nor null, makes
        // the list fail to decode.
        QTest::newRow("file path missing") << QByteArray(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Mail","bundleIdentifier":"b"}])") << false << false;
        QTest::newRow("name null") << QByteArray(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":null,"bundleIdentifier":"b","filePath":"/a"}])") << false << false;
        QTest::newRow("icon of wrong type") << QByteArray(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"M","bundleIdentifier":"b","filePath":"/a","iconPath":3}])") << false << false;
        QTest::newRow("id not a uuid") << QByteArray(R"([{"id":"hello","name":"M","bundleIdentifier":"b","filePath":"/a"}])") << false << false;
        // Braces around the id are refused, though QUuid::fromString itself accepts them.
        QTest::newRow("id in braces") << QByteArray(R"([{"id":"{0F8FAD5B-D9CB-469F-A165-70867728950E}","name":"M","bundleIdentifier":"b","filePath":"/a"}])") << false << false;
        QTest::newRow("element not an object") << QByteArray(R"(["Mail"])") << false << false;
    }

    void decodingRules()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(bool, hasIconPath);
        // Each row holds one element, so decoding succeeds or fails with that one record.
        const auto apps = ItemJson::decodeList<MyIncludedApps>(QJsonDocument::fromJson(json).array());
        QCOMPARE(apps.has_value(), decodes);
        if (apps) {
            QCOMPARE(apps->size(), 1);
            QCOMPARE(apps->first().id, QUuid::fromString(QLatin1String(upperId)));
            QCOMPARE(apps->first().iconPath.has_value(), hasIconPath);
        }
    }

    // Lists stored without kinds mark a spacer by its name; a stored kind
    // says what the entry is, whatever it is called.
    void kindOfAStoredEntry_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<bool>("spacer");
        // Without a kind, the name "Spacer" marks a spacer.
        QTest::newRow("spacer without a kind") << QByteArray(R"("name":"Spacer","bundleIdentifier":"","filePath":"")") << true;
        QTest::newRow("app without a kind") << QByteArray(R"("name":"Mail","bundleIdentifier":"b","filePath":"/a")") << false;
        QTest::newRow("spacer by kind") << QByteArray(R"("name":"Gap","bundleIdentifier":"","filePath":"","kind":"spacer")") << true;
        // A stored kind wins over the name: "application" keeps an entry named Spacer an app.
        QTest::newRow("app named Spacer") << QByteArray(R"("name":"Spacer","bundleIdentifier":"b","filePath":"/a","kind":"application")") << false;
        // With a kind that is not a string it knows, the entry named Spacer is still a spacer.
        QTest::newRow("unknown kind") << QByteArray(R"("name":"Spacer","bundleIdentifier":"","filePath":"","kind":7)") << true;
    }

    void kindOfAStoredEntry()
    {
        QFETCH(QByteArray, fields);
        QFETCH(bool, spacer);
        // Splices the row's fields in after the shared id to form a one-element array.
        const QByteArray json = QByteArray("[{\"id\":\"") + upperId + "\"," + fields + "}]";
        const auto apps = ItemJson::decodeList<MyIncludedApps>(parse(json.constData()));
        QVERIFY(apps);
        QCOMPARE(apps->first().isSpacer(), spacer);
        // Writing the decoded record and reading it back must give an equal record, kind included.
        QCOMPARE(MyIncludedApps::fromJson(apps->first().toJson()), std::optional<MyIncludedApps>(apps->first()));
    }

    void encodingIsCompactUpperCaseAndLeavesAbsentKeysOut()
    {
        const auto apps = ItemJson::decodeList<MyIncludedApps>(parse(
            R"([{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Mail","bundleIdentifier":"b","filePath":"/a","iconPath":null}])"));
        QVERIFY(apps);
        const QByteArray written = QJsonDocument(ItemJson::encodeList(*apps)).toJson(QJsonDocument::Compact);
        // The lower-case id is written upper-case, the null iconPath is left out, and compact
        // output has no newline.
        QVERIFY(written.contains(upperId));
        QVERIFY(!written.contains("iconPath"));
        QVERIFY(!written.contains('\n'));

        const Folder folder{QUuid::fromString(QLatin1String(upperId)), QStringLiteral("Work"), QStringLiteral("/w"),
                            QStringLiteral("Blue"), std::nullopt};
        const QJsonObject object = folder.toJson();
        // QJsonObject lists its keys sorted; with no icon, only these four keys are written.
        QCOMPARE(object.keys(), (QStringList{QStringLiteral("color"), QStringLiteral("id"), QStringLiteral("name"),
                                             QStringLiteral("path")}));
        QCOMPARE(Folder::fromJson(object), std::optional<Folder>(folder));

        Folder withIcon = folder;
        withIcon.icon = QStringLiteral("star");
        QCOMPARE(Folder::fromJson(withIcon.toJson()), std::optional<Folder>(withIcon));
        // The icon takes part in equality, so the copy with an icon differs.
        QVERIFY(withIcon != folder);

        const MyApp hidden{QUuid::createUuid(), QStringLiteral("Music")};
        QCOMPARE(MyApp::fromJson(hidden.toJson()), std::optional<MyApp>(hidden));
        // A record without an id does not decode.
        QVERIFY(!MyApp::fromJson(QJsonObject{{QStringLiteral("name"), QStringLiteral("Music")}}));
    }

    void folderRequiresItsColour()
    {
        // A folder without "color" fails to decode, unlike an app without iconPath.
        QVERIFY(!ItemJson::decodeList<Folder>(parse(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"W","path":"/w"}])")));
    }
};

VANTREL_TEST(ItemRecordsTest)
#include "ItemRecordsTest.moc"
