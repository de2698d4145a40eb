/*
 * Converts between XML property list bytes and QVariant trees. Reader wraps one QXmlStreamReader
 * and descends recursively: document checks the plist root, element dispatches on the element
 * name, and dictionary pairs each key with the value after it. Every failure goes through fail,
 * which keeps only the first message in the caller's error string. The writer walks a QVariant the
 * other way and stops at the first value XML cannot carry exactly, after which write returns
 * nothing instead of the partial output.
 */
#include "platform/propertylist/XmlPropertyList.h"

#include "platform/propertylist/PropertyList.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// Shared by reader and writer; both refuse only when depth exceeds it, so the root at 0 plus 256
// nested levels are accepted.
constexpr int maximumDepth = 256;
// Values in the tree; far more than any real preference file.
constexpr qsizetype maximumTreeSize = 1'000'000;

class Reader {
public:
    // The error string is held by reference, so the caller's string must outlive the Reader; read
    // uses a temporary Reader for exactly one call.
    Reader(const QByteArray &data, QString &error)
        : m_xml(data)
        , m_error(error)
    {
    }

    std::optional<QVariant> document()
    {
        // The root element must be named plist; its attributes, such as version, are not checked.
        if (!m_xml.readNextStartElement() || m_xml.name() != u"plist")
            return fail(QStringLiteral("not a property list"));
        // A plist that closes straight away has no child start element, so this returns false.
        if (!m_xml.readNextStartElement())
            return fail(QStringLiteral("an empty property list"));
        std::optional<QVariant> value = element(0);
        if (!value)
            return std::nullopt;
        // After element the reader stands on the value's end tag, so a second start element here
        // means a sibling value.
        if (m_xml.readNextStartElement())
            return fail(QStringLiteral("more than one value in a property list"));
        // Reading to the end lets malformed content after the closing plist tag still fail the
        // whole document.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        return value;
    }

private:
    std::optional<QVariant> fail(const QString &error)
    {
        // The first error wins, so outer levels failing in turn do not overwrite the inner cause;
        // a parser error is preferred, which is what fail({}) relies on.
        if (m_error.isEmpty())
            m_error = m_xml.hasError() ? m_xml.errorString() : error;
        return std::nullopt;
    }

    std::optional<QString> text()
    {
        // Leaves the reader on the end tag; child elements inside the text are a parser error by
        // default.
        const QString value = m_xml.readElementText();
        if (m_xml.hasError()) {
            fail({});
            return std::nullopt;
        }
        return value;
    }

    std::optional<QString> string()
    {
        std::optional<QString> value = text();
        if (value && value->contains(QChar(0))) {
            fail(QStringLiteral("a string or key holding a NUL character"));
            return std::nullopt;
        }
        return value;
    }

    // The value of the element the reader stands on; afterwards it stands on its end.
    std::optional<QVariant> element(int depth)
    {
        if (depth > maximumDepth)
            return fail(QStringLiteral("values nested too deeply"));
        // Keys are read through string, not element, so only values and containers count; the
        // counter is never reset, so it covers the whole document.
        if (++m_treeSize > maximumTreeSize)
            return fail(QStringLiteral("too many values"));
        const QStringView name = m_xml.name();
        if (name == u"dict")
            return dictionary(depth);
        if (name == u"array") {
            QVariantList list;
            // Returns false at the array's end tag as well as on a parse error, which is why
            // hasError is checked after the loop.
            while (m_xml.readNextStartElement()) {
                std::optional<QVariant> item = element(depth + 1);
                if (!item)
                    return std::nullopt;
                list.append(*std::move(item));
            }
            return m_xml.hasError() ? fail({}) : std::optional<QVariant>(list);
        }
        if (name == u"string") {
            std::optional<QString> value = string();
            return value ? std::optional<QVariant>(*std::move(value)) : std::nullopt;
        }
        // Content is checked untrimmed, so even whitespace such as <true> </true> is refused.
        if (name == u"true" || name == u"false") {
            const bool value = name == u"true";
            const std::optional<QString> content = text();
            if (!content || !content->isEmpty())
                return fail(QStringLiteral("a boolean with content"));
            return value;
        }
        const std::optional<QString> content = text();
        if (!content)
            return std::nullopt;
        // Trimming applies to integers, reals, dates and data only; strings keep their surrounding
        // whitespace.
        const QString trimmed = content->trimmed();
        if (name == u"integer")
            return integer(trimmed);
        if (name == u"real")
            return real(trimmed);
        if (name == u"date") {
            const QDateTime date = QDateTime::fromString(trimmed, Qt::ISODate);
            // ISODate text may carry other offsets; only a trailing Z for UTC is accepted.
            if (!date.isValid() || !trimmed.endsWith(u'Z'))
                return fail(QStringLiteral("a date that cannot be read"));
            return QVariant::fromValue(PropertyListDate::fromDateTime(date));
        }
        if (name == u"data") {
            // toLatin1 turns characters outside Latin-1 into '?', which is not Base64, so decoding
            // fails for them.
            QByteArray base64 = trimmed.toLatin1();
            // Only whitespace is dropped, allowing wrapped Base64; any other stray character
            // aborts decoding.
            base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
            const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return fail(QStringLiteral("data that is not Base64"));
            return *decoded;
        }
        return fail(QStringLiteral("an element <%1> that holds no value").arg(name));
    }

    std::optional<QVariant> dictionary(int depth)
    {
        QVariantMap map;
        // Each iteration must see a key, then its value; a duplicate key fails rather than letting
        // the later value win.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"key")
                return fail(QStringLiteral("a dictionary value without its key"));
            const std::optional<QString> key = string();
            if (!key)
                return std::nullopt;
            if (map.contains(*key))
                return fail(QStringLiteral("the key \"%1\" twice").arg(*key));
            if (!m_xml.readNextStartElement())
                return fail(QStringLiteral("a key without its value"));
            std::optional<QVariant> value = element(depth + 1);
            if (!value)
                return std::nullopt;
            map.insert(*key, *std::move(value));
        }
        return m_xml.hasError() ? fail({}) : std::optional<QVariant>(map);
    }

    std::optional<QVariant> integer(const QString &text)
    {
        bool ok = false;
        // Signed parsing comes first; only text above the qint64 maximum, such as
        // 18446744073709551615, falls through to the unsigned range.
        const qint64 value = text.toLongLong(&ok);
        if (ok)
            return value;
        const quint64 large = text.toULongLong(&ok);
        if (ok)
            return large;
        return fail(QStringLiteral("an integer that cannot be read"));
    }

    std::optional<QVariant> real(const QString &text)
    {
        // The special words match regardless of case, so NaN and Infinity are accepted; NaN always
        // becomes the plain quiet NaN.
        const QString word = text.toLower();
        if (word == u"nan")
            return std::numeric_limits<double>::quiet_NaN();
        if (word == u"inf" || word == u"+inf" || word == u"infinity" || word == u"+infinity")
            return std::numeric_limits<double>::infinity();
        if (word == u"-inf" || word == u"-infinity")
            return -std::numeric_limits<double>::infinity();
        bool ok = false;
        // The C locale keeps '.' as the decimal point whatever the user's locale; an overflowing
        // text such as 1e400 is refused by the finiteness check.
        const double value = QLocale::c().toDouble(text, &ok);
        if (!ok || !std::isfinite(value))
            return fail(QStringLiteral("a real number that cannot be read"));
        return value;
    }

    QXmlStreamReader m_xml;
    QString &m_error;
    qsizetype m_treeSize = 0;
};

// Characters an XML document can carry and give back unchanged.
bool fitsXml(const QString &text)
{
    // Tab and newline pass, but carriage return does not, since XML parsers normalise line ends
    // and it would come back as a newline; other C0 controls and U+FFFE/U+FFFF are not XML
    // characters.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0xfffe || c == 0xffff)
            return false;
        // A surrogate is accepted only as a high one directly followed by a low one; the pair is
        // then skipped as one character.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// Returns false as soon as a value cannot be written, leaving the writer mid-element; the caller
// abandons the output.
bool writeElement(QXmlStreamWriter &xml, const QVariant &value, int depth)
{
    if (depth > maximumDepth)
        return false;
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        xml.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // Keys get the same check as strings, which also refuses a NUL since it lies below
            // 0x20.
            if (!fitsXml(it.key()))
                return false;
            xml.writeTextElement(QStringLiteral("key"), it.key());
            if (!writeElement(xml, it.value(), depth + 1))
                return false;
        }
        xml.writeEndElement();
        return true;
    }
    case QMetaType::QVariantList:
    // A QStringList goes through toList, so its items are written as ordinary strings.
    case QMetaType::QStringList: {
        xml.writeStartElement(QStringLiteral("array"));
        const QVariantList list = value.toList();
        for (const QVariant &item : list) {
            if (!writeElement(xml, item, depth + 1))
                return false;
        }
        xml.writeEndElement();
        return true;
    }
    case QMetaType::QString:
        if (!fitsXml(value.toString()))
            return false;
        xml.writeTextElement(QStringLiteral("string"), value.toString());
        return true;
    case QMetaType::Bool:
        xml.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return true;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toLongLong()));
        return true;
    // Unsigned types go through toULongLong so values above the qint64 maximum are written without
    // wrapping, matching the reader's unsigned fallback.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toULongLong()));
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Shortest text that reads back to the same double, e.g. 0.1 gives "0.1"; the special
        // cases below replace it.
        QString text = QString::number(number, 'g', QLocale::FloatingPointShortest);
        // The text "nan" stands for one NaN only; others would come back changed.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Compared bit for bit, so a NaN with a sign or payload differing from the quiet NaN is
        // refused.
        if (std::isnan(number) && std::bit_cast<quint64>(number) != std::bit_cast<quint64>(nan))
            return false;
        if (std::isnan(number))
            text = QStringLiteral("nan");
        else if (number == 0 && std::signbit(number))
            text = QStringLiteral("-0");
        else if (std::isinf(number))
            text = number > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
        xml.writeTextElement(QStringLiteral("real"), text);
        return true;
    }
    case QMetaType::QByteArray:
        xml.writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
        return true;
    default: {
        // Besides dates, anything not matched above, an invalid QDateTime included, is refused
        // here.
        PropertyListDate date;
        if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
            date = PropertyListDate::fromDateTime(value.toDateTime());
        else if (value.metaType() == QMetaType::fromType<PropertyListDate>())
            date = value.value<PropertyListDate>();
        else
            return false;
        // This form has whole seconds only, within the years ISO text can hold.
        const QDateTime dateTime = date.toDateTime();
        // The seconds field must be whole, and the year must fit in four digits, 1 to 9999.
        if (!dateTime.isValid() || date.seconds != std::floor(date.seconds) || dateTime.date().year() < 1
            || dateTime.date().year() > 9999)
            return false;
        // The literal Z matches the trailing Z the reader demands.
        xml.writeTextElement(QStringLiteral("date"), dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
        return true;
    }
    }
}

} // namespace

namespace XmlPropertyList {

std::optional<QVariant> read(const QByteArray &data, QString &error)
{
    // On failure the error string holds the first problem found.
    return Reader(data, error).document();
}

std::optional<QByteArray> write(const QVariant &value)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    // A negative indent makes the writer indent with one tab per level.
    xml.setAutoFormattingIndent(-1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // On failure the partly written bytes are dropped with the local buffer.
    if (!writeElement(xml, value, 0))
        return std::nullopt;
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

} // namespace XmlPropertyList
