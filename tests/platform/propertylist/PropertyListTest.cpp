/*
 * Tests the property list codecs in both the binary and XML forms, and PropertyList::fromData,
 * which picks the form itself and turns a value into QVariants. Rows are built in the *_data slots
 * as raw bytes or plist::Value trees. The paired slots write and read them, then check the result
 * with compareExactly, which compares types and real bit patterns all the way down. Binary input
 * that no writer would make is either built by hand with binaryList or made by writing a valid
 * file and swapping bytes of equal length, so every offset stays right. Other rows check what must
 * be refused, whether when reading or when writing.
 */
#include "platform/propertylist/PropertyList.h"
#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/PlistCodec.h"
#include "platform/propertylist/XmlPlist.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTest>

#include <bit>
#include <limits>

using namespace std::string_literals;

enum class PlistForm { Binary, Xml };

// Both are declared as metatypes so QTest can keep them in data columns and QFETCH can take them
// back out.
Q_DECLARE_METATYPE(PlistForm)
Q_DECLARE_METATYPE(plist::Value)

namespace {

// A binary list of hand-made objects, one byte per offset and reference.
QByteArray binaryList(const QList<QByteArray> &objects, int top = 0)
{
    // Each object's offset is the file size before it is appended, so the first sits at 8, just
    // after the eight-byte header; with objects of 2 and 3 bytes the offsets are 8 and 10 and the
    // table starts at 13.
    QByteArray data = "bplist00";
    QByteArray offsets;
    for (const QByteArray &object : objects) {
        offsets += char(data.size());
        data += object;
    }
    // Every offset, the object count, the top index and the table position are cut to one byte, so
    // a list built here must stay below 256 bytes before its trailer and hold fewer than 256
    // objects.
    const char table = char(data.size());
    data += offsets;
    // The 32-byte trailer holds six zero bytes and the two one-byte sizes. It then holds the
    // object count, the top object index and the table position, each eight bytes with only its
    // last byte set.
    data += QByteArray(6, '\0') + '\x01' + '\x01';
    data += QByteArray(7, '\0') + char(objects.size());
    data += QByteArray(7, '\0') + char(top);
    data += QByteArray(7, '\0') + table;
    return data;
}

// Empty when the codec refuses the value.
QByteArray written(const plist::Value &value, PlistForm form)
{
    // A nullopt from either writer becomes an empty array, which the tests take to mean a refusal.
    const std::optional<std::string> data
        = form == PlistForm::Binary ? plist::binary::write(value) : plist::xml::write(value);
    return data ? QByteArray::fromStdString(*data) : QByteArray();
}

QByteArray binary(const plist::Value &value)
{
    return written(value, PlistForm::Binary);
}

std::optional<plist::Value> readBack(const QByteArray &data, PlistForm form, std::string &error)
{
    // The view borrows the bytes of data without copying them.
    const std::string_view bytes(data.constData(), std::size_t(data.size()));
    return form == PlistForm::Binary ? plist::binary::read(bytes, error) : plist::xml::read(bytes, error);
}

const char *nameOf(PlistForm form)
{
    return form == PlistForm::Binary ? "binary" : "xml";
}

// Equal with the same types all the way down, reals to the bit, so that a
// 64-bit integer read as a 32-bit one or a real read as an integer shows.
void compareExactly(const QVariant &actual, const QVariant &expected, const QString &where = QStringLiteral("top"))
{
    // Types must match before values are compared, so a real 3.0 against an integer 3, or a 32-bit
    // integer against a qint64, fails here with a path to the value such as top/array/0.
    QVERIFY2(actual.metaType() == expected.metaType(),
        qPrintable(where + QStringLiteral(": ") + QLatin1String(actual.typeName()) + QStringLiteral(" instead of ")
            + QLatin1String(expected.typeName())));
    if (expected.typeId() == QMetaType::QVariantMap) {
        // QVariantMap keeps its keys sorted, so comparing the key lists checks that both maps have
        // the same key set before each value is compared under a path like top/nested/empty.
        const QVariantMap actualMap = actual.toMap(), expectedMap = expected.toMap();
        QCOMPARE(actualMap.keys(), expectedMap.keys());
        for (auto it = expectedMap.cbegin(); it != expectedMap.cend(); ++it)
            compareExactly(actualMap.value(it.key()), it.value(), where + u'/' + it.key());
    } else if (expected.typeId() == QMetaType::QVariantList) {
        const QVariantList actualList = actual.toList(), expectedList = expected.toList();
        QCOMPARE(actualList.size(), expectedList.size());
        for (qsizetype i = 0; i < expectedList.size(); ++i)
            compareExactly(actualList[i], expectedList[i], where + u'/' + QString::number(i));
    } else if (expected.typeId() == QMetaType::Double) {
        // Comparing bit patterns makes a NaN equal to the same NaN and tells -0.0 from 0.0,
        // neither of which double equality would do.
        QCOMPARE(std::bit_cast<quint64>(actual.toDouble()), std::bit_cast<quint64>(expected.toDouble()));
    } else {
        QCOMPARE(actual, expected);
    }
}

} // namespace

class PropertyListTest : public QObject {
    Q_OBJECT
private slots:
    void valuesComeBackExactly_data()
    {
        QTest::addColumn<PlistForm>("form");
        QTest::addColumn<plist::Value>("value");
        QTest::addColumn<QVariant>("expected");
        // Pairs a codec date with what fromData should give for it; seconds count from 2001-01-01
        // UTC, as datesShowTheirMoment shows, so -3187296000 is 1900-01-01.
        const auto date = [](double seconds) {
            return std::pair(plist::Value { plist::Date { seconds } }, QVariant::fromValue(PropertyListDate { seconds }));
        };
        // One dictionary holds a value of each kind both forms share. It includes text beyond the
        // basic plane, the largest unsigned 64-bit integer, a real with no exact binary value,
        // bytes holding a zero, nested and empty containers and a date before the reference
        // moment.
        const plist::Value everything { plist::Dictionary {
            { u"text", { u"Safari"s } },
            { u"wide", { u"Caf\u00e9 \U0001F680"s } },
            { u"yes", { true } },
            { u"negative", { std::int64_t(-5) } },
            { u"largest", { std::numeric_limits<std::uint64_t>::max() } },
            { u"real", { 0.1 } },
            { u"data", { plist::Data { "\x00\xff"s } } },
            { u"array", { plist::Array { { std::int64_t(1) }, { u"x"s }, { plist::Array() } } } },
            { u"nested", { plist::Dictionary { { u"empty", { plist::Dictionary() } } } } },
            { u"date", { plist::Date { -3187296000.0 } } },
        } };
        // The same tree as fromData gives it: signed integers as qint64, the unsigned maximum as
        // quint64, arrays as QVariantList and dictionaries as QVariantMap.
        const QVariantMap everythingRead {
            { "text", QStringLiteral("Safari") },
            { "wide", QString::fromUtf8("Caf\xc3\xa9 \xf0\x9f\x9a\x80") },
            { "yes", true },
            { "negative", qint64(-5) },
            { "largest", std::numeric_limits<quint64>::max() },
            { "real", 0.1 },
            { "data", QByteArray("\x00\xff", 2) },
            { "array", QVariantList { qint64(1), QStringLiteral("x"), QVariantList() } },
            { "nested", QVariantMap { { "empty", QVariantMap() } } },
            { "date", QVariant::fromValue(PropertyListDate { -3187296000.0 }) },
        };
        const auto addRow = [](PlistForm form, const char *name, const std::pair<plist::Value, QVariant> &row) {
            QTest::addRow("%s: %s", nameOf(form), name) << form << row.first << row.second;
        };
        // Rows in this loop must hold in both forms. The rows after it hold in one form only, like
        // UIDs and null, which the XML writer refuses, as whatCannotBeWrittenExactlyIsRefused
        // shows.
        for (const PlistForm form : { PlistForm::Binary, PlistForm::Xml }) {
            addRow(form, "every kind", { everything, everythingRead });
            addRow(form, "1900", date(-3187296000.0));
            addRow(form, "the 32-bit limit", date(-2147483648.0));
            // Holds characters XML must escape plus the sequence that ends a CDATA section, with a
            // tab and a newline that must survive as they are.
            addRow(form, "text that needs escaping", { plist::Value { u"a & <b> ]]> \t\n"s },
                                                         QVariant(QStringLiteral("a & <b> ]]> \t\n")) });
            // Carriage returns in keys and values must come back as written rather than folded
            // into line feeds, which XML line-end handling would do to a raw carriage return.
            addRow(form, "carriage returns", { plist::Value { plist::Dictionary { { u"a\r\nb\r"s, { u"\rc\r\n"s } } } },
                                                 QVariant(QVariantMap { { "a\r\nb\r", QStringLiteral("\rc\r\n") } }) });
            addRow(form, "negative zero", { plist::Value { -0.0 }, QVariant(-0.0) });
            addRow(form, "infinity", { plist::Value { std::numeric_limits<double>::infinity() },
                                         QVariant(std::numeric_limits<double>::infinity()) });
            addRow(form, "not a number", { plist::Value { std::numeric_limits<double>::quiet_NaN() },
                                             QVariant(std::numeric_limits<double>::quiet_NaN()) });
        }
        // Each UID needs more bytes than the last: 0 fits in one, 300 in two, 70000 in three and
        // the maximum in eight.
        addRow(PlistForm::Binary, "UIDs of every width",
            { plist::Value { plist::Array { { plist::Uid { 0 } }, { plist::Uid { 300 } }, { plist::Uid { 70000 } },
                  { plist::Uid { std::numeric_limits<std::uint64_t>::max() } } } },
                QVariant(QVariantList { QVariant::fromValue(PropertyListUid { 0 }), QVariant::fromValue(PropertyListUid { 300 }),
                    QVariant::fromValue(PropertyListUid { 70000 }),
                    QVariant::fromValue(PropertyListUid { std::numeric_limits<quint64>::max() }) }) });
        addRow(PlistForm::Binary, "null", { plist::Value { plist::Dictionary { { u"k", { plist::Null {} } } } },
                                              QVariant(QVariantMap { { "k", QVariant::fromValue(nullptr) } }) });
        // These binary-only dates keep fractions to the bit, which the XML writer refuses.
        addRow(PlistForm::Binary, "before 2001 with a fraction", date(-1.25));
        addRow(PlistForm::Binary, "past the 32-bit limit", date(-2147483649.5));
        addRow(PlistForm::Binary, "a fraction finer than milliseconds", date(760000000.123456789));
        // These two rows are the ends of what XML date text can hold, 9999-12-31T23:59:59Z and
        // 0000-01-01T00:00:00Z; one second further either way is refused when writing.
        addRow(PlistForm::Xml, "the last second of four-digit years", date(252423993599.0));
        addRow(PlistForm::Xml, "the first second of year 0", date(-63145526400.0));
    }

    void valuesComeBackExactly()
    {
        QFETCH(PlistForm, form);
        QFETCH(plist::Value, value);
        QFETCH(QVariant, expected);
        // An empty result means the writer refused, which no row here expects.
        const QByteArray data = written(value, form);
        QVERIFY(!data.isEmpty());
        // Read and written again and again: nothing moves.
        QByteArray current = data;
        // Each round reads the last output and writes it again; requiring the first bytes every
        // time catches any value or encoding that drifts, such as a real read back as an integer.
        for (int round = 0; round < 3; ++round) {
            std::string error;
            const std::optional<plist::Value> read = readBack(current, form, error);
            QVERIFY2(read, error.c_str());
            current = written(*read, form);
            QCOMPARE(current, data);
        }
        QString error;
        // fromData is given no form, so it must tell binary from XML by the bytes alone before
        // building the QVariant tree compared against expected.
        const std::optional<QVariant> program = PropertyList::fromData(data, &error);
        QVERIFY2(program, qPrintable(error));
        compareExactly(*program, expected);
    }

    // What the program finds in an XML file, type by type.
    void xmlReadsAs_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QVariant>("expected");
        const auto date = [](double seconds) { return QVariant::fromValue(PropertyListDate { seconds }); };
        // A character reference beyond the basic plane, a CR LF pair folded to one line feed by
        // XML line-end handling, and CDATA taken as plain text.
        QTest::newRow("text with references and CDATA")
            << QByteArray("<string>a &amp; b &#x1F680;\r\n<![CDATA[<c>]]></string>")
            << QVariant(QString::fromUtf8("a & b \xf0\x9f\x9a\x80\n<c>"));
        QTest::newRow("text keeps its spaces") << QByteArray("<string> a </string>") << QVariant(QStringLiteral(" a "));
        QTest::newRow("empty text") << QByteArray("<string/>") << QVariant(QString(""));
        // Integer text is trimmed of spaces and may carry a sign; values past qint64 come back as
        // quint64 instead.
        QTest::newRow("an integer among spaces") << QByteArray("<integer> -5 </integer>") << QVariant(qint64(-5));
        QTest::newRow("an integer with a plus") << QByteArray("<integer>+5</integer>") << QVariant(qint64(5));
        QTest::newRow("an integer past 32 bits")
            << QByteArray("<integer>4294967296</integer>") << QVariant(qint64(4294967296));
        QTest::newRow("the smallest integer") << QByteArray("<integer>-9223372036854775808</integer>")
                                              << QVariant(std::numeric_limits<qint64>::min());
        QTest::newRow("an integer past the signed range")
            << QByteArray("<integer>18446744073709551615</integer>") << QVariant(std::numeric_limits<quint64>::max());
        // A 0x or 0X prefix selects base 16 with a sign allowed before it, while a leading zero
        // alone still means base 10, so 010 is ten rather than eight.
        QTest::newRow("a hexadecimal integer") << QByteArray("<integer>0x10</integer>") << QVariant(qint64(16));
        QTest::newRow("a hexadecimal integer in capitals")
            << QByteArray("<integer> 0X1f </integer>") << QVariant(qint64(31));
        QTest::newRow("a negative hexadecimal integer") << QByteArray("<integer>-0x10</integer>") << QVariant(qint64(-16));
        QTest::newRow("a hexadecimal integer past the signed range")
            << QByteArray("<integer>0xffffffffffffffff</integer>") << QVariant(std::numeric_limits<quint64>::max());
        QTest::newRow("leading zeros are decimal") << QByteArray("<integer>010</integer>") << QVariant(qint64(10));
        QTest::newRow("a real with an exponent") << QByteArray("<real>-0.5e3</real>") << QVariant(-500.0);
        QTest::newRow("a whole real") << QByteArray("<real>3</real>") << QVariant(3.0);
        QTest::newRow("a real without a leading digit") << QByteArray("<real>.5</real>") << QVariant(0.5);
        // Reals keep the sign of zero and accept NaN and infinity by name. Out-of-range text
        // overflows to infinity or underflows to zero rather than being refused.
        QTest::newRow("negative zero") << QByteArray("<real>-0</real>") << QVariant(-0.0);
        QTest::newRow("not a number") << QByteArray("<real>NaN</real>")
                                      << QVariant(std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("a real past the range") << QByteArray("<real>1e400</real>")
                                               << QVariant(std::numeric_limits<double>::infinity());
        QTest::newRow("a negative real past the range")
            << QByteArray("<real>-1e400</real>") << QVariant(-std::numeric_limits<double>::infinity());
        QTest::newRow("a real below the smallest") << QByteArray("<real>1e-400</real>") << QVariant(0.0);
        QTest::newRow("minus infinity") << QByteArray("<real>-infinity</real>")
                                        << QVariant(-std::numeric_limits<double>::infinity());
        // Dates are whole seconds in UTC, trimmed of spaces; 2001-01-01T00:00:01Z reads as 1
        // because it is the reference moment plus one second.
        QTest::newRow("a date in 1900") << QByteArray("<date>1900-01-01T00:00:00Z</date>") << date(-3187296000.0);
        QTest::newRow("a date among spaces") << QByteArray("<date> 2001-01-01T00:00:01Z </date>") << date(1);
        QTest::newRow("the year 0") << QByteArray("<date>0000-01-01T00:00:00Z</date>") << date(-63145526400.0);
        // Base64 may spread over lines with whitespace between its characters and may leave off
        // its padding.
        QTest::newRow("data") << QByteArray("<data>AP8=</data>") << QVariant(QByteArray("\x00\xff", 2));
        QTest::newRow("data over lines without padding")
            << QByteArray("<data>\n\tAA\n\tE\n</data>") << QVariant(QByteArray("\x00\x01", 2));
        QTest::newRow("no data") << QByteArray("<data></data>") << QVariant(QByteArray());
        QTest::newRow("booleans") << QByteArray("<array><true/><false></false></array>")
                                  << QVariant(QVariantList { true, false });
        QTest::newRow("nested containers")
            << QByteArray("<dict><key> k </key><array><dict/><array/></array><key>n</key><dict><key>x</key>"
                          "<integer>1</integer></dict></dict>")
            << QVariant(QVariantMap { { " k ", QVariantList { QVariantMap(), QVariantList() } },
                   { "n", QVariantMap { { "x", qint64(1) } } } });
        // Text, comments and processing instructions between a dictionary's children are skipped,
        // so only the key and its value count.
        QTest::newRow("text, comments and instructions between values")
            << QByteArray("<dict>text<!-- c --><key>a</key><?pi x?>more<true/></dict>")
            << QVariant(QVariantMap { { "a", true } });
        QTest::newRow("an empty dictionary, then a full one")
            << QByteArray("<dict><key>a</key><array><dict/><dict><key>t</key><string>x</string></dict></array></dict>")
            << QVariant(QVariantMap { { "a", QVariantList { QVariantMap(), QVariantMap { { "t", "x" } } } } });
        QTest::newRow("an empty string, then a full one")
            << QByteArray("<array><string/><string>x</string></array>") << QVariant(QVariantList { "", "x" });
        // A repeated key keeps the value given last.
        QTest::newRow("a key twice has its last value")
            << QByteArray("<dict><key>a</key><integer>1</integer><key>b</key><true/><key>a</key><integer>2</integer>"
                          "</dict>")
            << QVariant(QVariantMap { { "a", qint64(2) }, { "b", true } });
        QTest::newRow("a carriage return by reference")
            << QByteArray("<string>a&#13;b&#xD;</string>") << QVariant(QStringLiteral("a\rb\r"));
        // An empty key element gives the empty string as a key.
        QTest::newRow("an empty key, then a full one")
            << QByteArray("<dict><key/><true/><key>b</key><false/></dict>")
            << QVariant(QVariantMap { { "", true }, { "b", false } });
    }

    void xmlReadsAs()
    {
        QFETCH(QByteArray, value);
        QFETCH(QVariant, expected);
        // Each row is read twice: bare inside a plain plist root, and inside a full file. The full
        // file has a UTF-8 byte order mark, the declaration, the document type, a version
        // attribute, newlines around the value and a comment after the root.
        const QByteArray header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
                                  "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
        for (const QByteArray &document : { "<plist>" + value + "</plist>",
                 "\xef\xbb\xbf" + header + "<plist version=\"1.0\">\n" + value + "\n</plist>\n<!-- end -->\n" }) {
            QString error;
            const std::optional<QVariant> read = PropertyList::fromData(document, &error);
            QVERIFY2(read, qPrintable(error));
            compareExactly(*read, expected);
        }
    }

    void xmlRefused_data()
    {
        QTest::addColumn<QByteArray>("document");
        // Wraps a value in a valid root, so each row differs from an accepted document only in the
        // part its name gives.
        const auto plist = [](const QByteArray &value) { return "<plist version=\"1.0\">" + value + "</plist>"; };
        QTest::newRow("an element that holds no value") << plist("<foo/>");
        QTest::newRow("a key without its value") << plist("<dict><key>a</key></dict>");
        QTest::newRow("a value without its key") << plist("<dict><true/></dict>");
        QTest::newRow("a boolean with content") << plist("<true> </true>");
        // Integer bounds are exact: one past the quint64 maximum or one below the qint64 minimum
        // is refused, not wrapped or clamped.
        QTest::newRow("an integer past 64 bits") << plist("<integer>18446744073709551616</integer>");
        QTest::newRow("an integer below 64 bits") << plist("<integer>-9223372036854775809</integer>");
        QTest::newRow("a hexadecimal prefix alone") << plist("<integer>0x</integer>");
        QTest::newRow("a hexadecimal integer with a wrong digit") << plist("<integer>0x1g</integer>");
        QTest::newRow("a hexadecimal integer with its sign inside") << plist("<integer>0x-1</integer>");
        QTest::newRow("a hexadecimal integer past 64 bits") << plist("<integer>0x10000000000000000</integer>");
        QTest::newRow("two integers") << plist("<integer>1 2</integer>");
        QTest::newRow("no integer") << plist("<integer/>");
        QTest::newRow("a real with a word after it") << plist("<real>1e5 x</real>");
        QTest::newRow("a hexadecimal real") << plist("<real>0x1p3</real>");
        // Dates must end in Z and name a real day; 1900 is not a leap year, so its 29 February is
        // refused.
        QTest::newRow("a date without its zone") << plist("<date>2001-01-01T00:00:00</date>");
        QTest::newRow("a date in another zone") << plist("<date>2001-01-01T00:00:00+01:00</date>");
        QTest::newRow("a day that never was") << plist("<date>1900-02-29T00:00:00Z</date>");
        QTest::newRow("data past its padding") << plist("<data>AAE=AA==</data>");
        QTest::newRow("data in the URL alphabet") << plist("<data>AA-_</data>");
        QTest::newRow("data with too much padding") << plist("<data>AAE==</data>");
        // References must name characters XML allows, so a lone surrogate or a control character
        // is refused, as is a raw control byte.
        QTest::newRow("a surrogate by reference") << plist("<string>&#xD800;</string>");
        QTest::newRow("a control character by reference") << plist("<string>&#1;</string>");
        QTest::newRow("a control character") << plist("<string>\x01</string>");
        QTest::newRow("an unknown entity") << plist("<string>&nbsp;</string>");
        QTest::newRow("text that is not UTF-8") << plist("<string>\xff</string>");
        // Only XML 1.0 is read.
        QTest::newRow("XML 1.1") << "<?xml version=\"1.1\"?>" + plist("<true/>");
        QTest::newRow("an element inside text") << plist("<string>a<b/></string>");
        QTest::newRow("an element never ended after an empty one") << plist("<array><true/><true></array>");
        QTest::newRow("a dictionary never ended after an empty one")
            << plist("<array><dict/><dict><key>t</key><string>x</string></array>");
        // The root must be a plist element holding exactly one value with nothing after it but
        // what the plain root rows allow.
        QTest::newRow("another root") << QByteArray("<dict/>");
        QTest::newRow("no value") << QByteArray("<plist/>");
        QTest::newRow("two values") << plist("<true/><true/>");
        QTest::newRow("text after the document") << plist("<true/>") + "junk";
        QTest::newRow("no document") << QByteArray();
        // Not the form of these files, and no guess at what the writer meant.
        QTest::newRow("an integer after a space past ASCII") << plist("<integer>\xc2\xa0" "5</integer>");
        QTest::newRow("a real with a group separator") << plist("<real>1,000</real>");
        QTest::newRow("a date with a fraction of a second") << plist("<date>2001-01-01T00:00:00.5Z</date>");
        QTest::newRow("a date without seconds") << plist("<date>2001-01-01T00:00Z</date>");
        QTest::newRow("the hour 24") << plist("<date>2001-01-01T24:00:00Z</date>");
        QTest::newRow("data with a character left over") << plist("<data>AAEC" "A</data>");
        // A declared encoding is refused when it is not one read here or disagrees with the byte
        // order mark or the bytes, while ISO-8859-1 without a mark is read, as the latin-1 fixture
        // shows.
        QTest::newRow("another encoding") << "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>" + plist("<string>a</string>");
        QTest::newRow("UTF-16 declared over UTF-8")
            << "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + plist("<string>a</string>");
        QTest::newRow("ISO-8859-1 declared after the mark of UTF-8")
            << "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + plist("<string>\xe9</string>");
        // Builds a UTF-16 document: the FF FE mark followed by the string's code units as they lie
        // in memory, two bytes each.
        const auto utf16 = [](const QString &text) {
            return QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        };
        QTest::newRow("UTF-8 declared in UTF-16")
            << utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist><true/></plist>"));
        QTest::newRow("UTF-16 with a surrogate alone")
            << utf16(QStringLiteral("<plist><string>") + QChar(0xd800) + QStringLiteral("</string></plist>"));
        // An odd byte count cannot be whole code units.
        QTest::newRow("UTF-16 with a byte left over") << utf16(QStringLiteral("<plist><true/></plist>")) + 'x';
        // A document type that declares its own entities is refused.
        QTest::newRow("entities of a document type")
            << "<!DOCTYPE plist [<!ENTITY e \"x\">]>" + plist("<string>&e;</string>");
        // A prefixed root is refused even though its local name is plist.
        QTest::newRow("a root with a namespace prefix") << QByteArray("<x:plist xmlns:x=\"u\"><true/></x:plist>");
    }

    void xmlRefused()
    {
        QFETCH(QByteArray, document);
        QString error;
        // Every refusal must come with a message as well as an empty result.
        QVERIFY(!PropertyList::fromData(document, &error));
        QVERIFY(!error.isEmpty());
    }

    void datesShowTheirMoment()
    {
        // -0.5 gives half a second before 2001-01-01 UTC, so negative values count back from the
        // reference moment and keep their fraction.
        QCOMPARE(
            PropertyListDate { -0.5 }.toDateTime(), QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59, 500), Qt::UTC));
        QCOMPARE(PropertyListDate { -3187296000.0 }.toDateTime(), QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC));
    }

    void whatCannotBeCarriedIsRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("reason");
        // Rows with an empty reason need only some message; the others must name their reason, so
        // the wording of each error is part of what is tested.
        const QString nul = QStringLiteral("NUL");
        // A written file is patched in place: the seven-byte placeholder becomes seven bytes
        // holding a NUL, so lengths and offsets stay valid and only the NUL is wrong.
        QTest::newRow("binary string with a NUL")
            << binary({ plist::Dictionary { { u"k", { u"botXtom"s } } } }).replace("botXtom", QByteArray("bot\0tom", 7)) << nul;
        QTest::newRow("binary key with a NUL")
            << binary({ plist::Dictionary { { u"botXtom", { std::int64_t(1) } } } }).replace("botXtom", QByteArray("bot\0tom", 7)) << nul;
        // In the two-byte form the é calls for, X is stored as a zero byte then X; zeroing both
        // bytes leaves a NUL character without changing any length.
        QTest::newRow("wide binary string with a NUL")
            << binary({ plist::Dictionary { { u"k", { u"\u00e9X"s } } } })
                   .replace(QByteArray("\x00X", 2), QByteArray(2, '\0'))
            << nul;
        // XML can spell a NUL by reference, but it is refused all the same, with no reason text
        // required.
        QTest::newRow("xml string with a NUL")
            << QByteArray("<plist version=\"1.0\"><dict><key>k</key><string>bot&#0;tom</string></dict></plist>")
            << QString();
        QTest::newRow("xml keys that are not UTF-8")
            << QByteArray("<plist version=\"1.0\"><dict><key>k\xff</key><true/><key>k\xfe</key><false/></dict></plist>")
            << QString();
        // Bytes above 127 in strings stored as ASCII are refused with a message naming ASCII.
        QTest::newRow("ASCII key that is not ASCII")
            << binary({ plist::Dictionary { { u"kX", { std::int64_t(1) } }, { u"kY", { std::int64_t(2) } } } }).replace("kX", "k\xff").replace("kY", "k\xfe")
            << QStringLiteral("ASCII");
        // The list's only object is number 0, so any reference it holds can only be to itself.
        QTest::newRow("an array holding itself")
            << binaryList({ QByteArray("\xa1\x00", 2) }) << QStringLiteral("itself");
        // Object 0 comes first and each later object i refers to object i-1 twice, so unfolding
        // object 63 as the top would reach object 0 two to the 63rd times, though there is no
        // cycle.
        QList<QByteArray> doubling { "\xa0" };
        for (int i = 1; i < 64; ++i)
            doubling.append(QByteArray("\xa2") + char(i - 1) + char(i - 1));
        QTest::newRow("shared arrays doubling 63 times") << binaryList(doubling, 63) << QStringLiteral("too many");
        // 300 nested arrays are refused for depth when read, just as a 301-deep tree is refused
        // when written.
        QTest::newRow("xml nested 300 deep") << "<plist version=\"1.0\">" + QByteArray("<array>").repeated(300)
                + QByteArray("</array>").repeated(300)
                + "</plist>" << QStringLiteral("deeply");
        // A sixteen-byte integer holding 2^64 fits neither qint64 nor quint64.
        QTest::newRow("integer past 64 bits")
            << binaryList({ QByteArray("\x14") + QByteArray(7, '\0') + '\x01' + QByteArray(8, '\0') })
            << QStringLiteral("64 bits");
        QTest::newRow("a UID past 64 bits") << binaryList({ QByteArray("\x88") + QByteArray(9, '\x01') }) << QStringLiteral("UID");
        QTest::newRow("a fill byte") << binaryList({ "\x0f" }) << QStringLiteral("fill");
        // Cutting five bytes off the end leaves no whole trailer.
        QTest::newRow("truncated") << binary({ plist::Dictionary { { u"k", { u"v"s } } } }).chopped(5) << QString();
        // Byte 9 is the only entry of the offset table, 8; setting it to 48 points past the end of
        // the 42-byte file.
        QTest::newRow("an offset past the objects")
            << QByteArray(binaryList({ "\x09" })).replace(9, 1, "\x30") << QString();
        QTest::newRow("a string longer than the file")
            << binaryList({ "\x5f\x13\x7f\xff\xff\xff\xff\xff\xff\xff" }) << QString();
    }

    void whatCannotBeCarriedIsRefused()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!PropertyList::fromData(data, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // What the program finds in a binary file where the common readers agree
    // on what its odd parts mean.
    void binaryReadsAs_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QVariant>("expected");
        const QByteArray one("\x10\x01", 2);
        const QByteArray two("\x10\x02", 2);
        // The first and third keys are both k; the later value 2 wins over 1, as in the XML row.
        QTest::newRow("a key twice has its last value")
            << binaryList({ QByteArray("\xd3\x01\x02\x03\x04\x05\x06"), "\x51k", "\x51j", "\x51k", one, "\x09", two })
            << QVariant(QVariantMap { { "j", true }, { "k", qint64(2) } });
        // Python's plistlib and the platform's reader take the 16 bytes as one
        // signed number; plistutil reads only the lower half (2^64 as 0).
        QTest::newRow("sixteen bytes with every bit set")
            << binaryList({ QByteArray("\x14") + QByteArray(16, '\xff') }) << QVariant(qint64(-1));
        // Eight zero bytes then eight bytes of ones, read as one signed number, give 2^64 - 1,
        // which fits only quint64.
        QTest::newRow("sixteen bytes of an unsigned number")
            << binaryList({ QByteArray("\x14") + QByteArray(8, '\0') + QByteArray(8, '\xff') })
            << QVariant(std::numeric_limits<quint64>::max());
    }

    void binaryReadsAs()
    {
        QFETCH(QByteArray, data);
        QFETCH(QVariant, expected);
        QString error;
        const std::optional<QVariant> read = PropertyList::fromData(data, &error);
        QVERIFY2(read, qPrintable(error));
        compareExactly(*read, expected);
    }

    // Files Python's plistlib wrote (fixtures/make-fixtures.py), read as it
    // reads them and written back in the binary form unchanged in value.
    void readsWhatPlistlibReads_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariant>("expected");
        // The UIDs cross the same widths as the write test, up to 2^40.
        const auto uid = [](quint64 value) { return QVariant::fromValue(PropertyListUid { value }); };
        QTest::newRow("binary UIDs") << "uid.bplist"
                                     << QVariant(QVariantMap { { "root", uid(1) },
                                            { "list", QVariantList { uid(0), uid(300), uid(70000), uid(quint64(1) << 40) } } });
        QTest::newRow("binary nulls") << "null.bplist"
                                      << QVariant(QVariantMap { { "nothing", QVariant::fromValue(nullptr) },
                                             { "list", QVariantList { QVariant::fromValue(nullptr), qint64(1) } } });
        // The same characters are expected whatever encoding a file used, so the reader must
        // honour the declared encoding or byte order.
        const QVariant latin(QVariantMap { { QString::fromUtf8("Caf\xc3\xa9"), QString::fromUtf8("\xc2\xa9 \xc3\xbf\xc2\x85") } });
        QTest::newRow("XML declared ISO-8859-1") << "latin-1.xml" << latin;
        const QVariant wide(QVariantMap { { QString::fromUtf8("Caf\xc3\xa9"), QString::fromUtf8("\xe4\xb8\xad \xf0\x9f\x9a\x80") } });
        QTest::newRow("XML in UTF-16, little-endian") << "utf-16le.xml" << wide;
        QTest::newRow("XML in UTF-16, big-endian") << "utf-16be.xml" << wide;
    }

    void readsWhatPlistlibReads()
    {
        QFETCH(QString, file);
        QFETCH(QVariant, expected);
        // QFINDTESTDATA searches the usual test data places for the path under
        // propertylist/fixtures.
        QFile fixture(QFINDTESTDATA(QStringLiteral("propertylist/fixtures/") + file));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray data = fixture.readAll();
        QString error;
        const std::optional<QVariant> read = PropertyList::fromData(data, &error);
        QVERIFY2(read, qPrintable(error));
        compareExactly(*read, expected);

        std::string reason;
        // Converting to binary and reading that back must give the same values, so nothing the XML
        // or binary reader produced is lost by the binary writer.
        const std::optional<plist::Value> value = plist::read(std::string_view(data.constData(), std::size_t(data.size())), reason);
        QVERIFY2(value, reason.c_str());
        const QByteArray again = binary(*value);
        QVERIFY(!again.isEmpty());
        const std::optional<QVariant> reread = PropertyList::fromData(again, &error);
        QVERIFY2(reread, qPrintable(error));
        compareExactly(*reread, expected);
    }

    // A carriage return is written as a reference, as the platform writes it,
    // so that a reader does not take it for a line end.
    void xmlWritesACarriageReturnAsAReference()
    {
        const QByteArray data = written(plist::Value { u"a\rb"s }, PlistForm::Xml);
        QVERIFY2(data.contains("<string>a&#13;b</string>"), data.constData());
    }

    void whatCannotBeWrittenExactlyIsRefused_data()
    {
        QTest::addColumn<PlistForm>("form");
        QTest::addColumn<plist::Value>("value");
        // deep ends 301 arrays deep: the empty one plus 300 wrappers.
        plist::Value deep { plist::Array() };
        for (int i = 0; i < 300; ++i)
            deep = plist::Value { plist::Array { deep } };
        for (const PlistForm form : { PlistForm::Binary, PlistForm::Xml }) {
            // plist::String can hold a NUL, but neither form may write one, matching the reader's
            // refusal of it.
            QTest::addRow("%s: NUL", nameOf(form)) << form << plist::Value { u"a\0b"s };
            QTest::addRow("%s: a key with a NUL", nameOf(form))
                << form << plist::Value { plist::Dictionary { { u"a\0b"s, { true } } } };
            QTest::addRow("%s: nested 300 deep", nameOf(form)) << form << deep;
        }
        const auto xml = [](const char *name, const plist::Value &value) {
            QTest::addRow("xml: %s", name) << PlistForm::Xml << value;
        };
        xml("a control character", { u"a\u0001b"s });
        xml("a surrogate alone", { plist::String { u'a', char16_t(0xd800), u'b' } });
        xml("a surrogate alone at the end", { plist::String { u'a', char16_t(0xd800) } });
        xml("a trailing surrogate alone", { plist::String { char16_t(0xdc00) } });
        xml("a key with a control character", { plist::Dictionary { { u"\u001b"s, { true } } } });
        // XML reals are written as text, so a NaN's sign bit has no spelling and the value is
        // refused rather than changed.
        xml("a NaN with its sign set", { -std::numeric_limits<double>::quiet_NaN() });
        // Each date lies just outside what XML date text can hold: a fraction, one second past
        // 9999-12-31T23:59:59Z, one second before year 0, or far beyond either.
        xml("a fraction of a second", { plist::Date { 0.5 } });
        xml("a date past four-digit years", { plist::Date { 252423993600.0 } });
        xml("a date before year 0", { plist::Date { -63145526401.0 } });
        xml("a date millions of years away", { plist::Date { 1e300 } });
        // UIDs and null are carried only by the binary form.
        xml("a UID", { plist::Array { { plist::Uid { 1 } } } });
        xml("a null", { plist::Dictionary { { u"k", { plist::Null {} } } } });
    }

    void whatCannotBeWrittenExactlyIsRefused()
    {
        QFETCH(PlistForm, form);
        QFETCH(plist::Value, value);
        // An empty result means the writer returned nullopt rather than a partial document.
        QVERIFY(written(value, form).isEmpty());
    }
};

VANTREL_TEST(PropertyListTest)
#include "PropertyListTest.moc"
