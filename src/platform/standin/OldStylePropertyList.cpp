#include "platform/standin/OldStylePropertyList.h"

#include "platform/PropertyList.h"

#include <QDateTime>
#include <QLocale>

#include <cctype>

namespace {

constexpr int maximumDepth = 256;

bool isBareCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
        || c == u'$' || c == u'+' || c == u'/' || c == u':' || c == u'.' || c == u'-';
}

class Parser {
public:
    explicit Parser(QStringView text) : m_text(text) {}

    std::optional<QVariant> document()
    {
        std::optional<QVariant> value = parseValue(0);
        skipSpace();
        if (m_position != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    void skipSpace()
    {
        while (m_position < m_text.size() && m_text[m_position].isSpace())
            ++m_position;
    }

    bool take(QChar c)
    {
        skipSpace();
        if (m_position < m_text.size() && m_text[m_position] == c) {
            ++m_position;
            return true;
        }
        return false;
    }

    bool atEnd() const { return m_position >= m_text.size(); }

    std::optional<QVariant> parseValue(int depth)
    {
        skipSpace();
        if (atEnd() || depth > maximumDepth)
            return std::nullopt;
        const QChar c = m_text[m_position];
        if (c == u'{')
            return parseDictionary(depth);
        if (c == u'(')
            return parseArray(depth);
        if (c == u'<')
            return parseData();
        std::optional<QString> text = parseString();
        if (!text)
            return std::nullopt;
        return *text;
    }

    std::optional<QString> parseString()
    {
        skipSpace();
        if (atEnd())
            return std::nullopt;
        if (m_text[m_position] != u'"') {
            const qsizetype start = m_position;
            while (!atEnd() && isBareCharacter(m_text[m_position]))
                ++m_position;
            if (m_position == start)
                return std::nullopt;
            return m_text.mid(start, m_position - start).toString();
        }
        ++m_position;
        QString text;
        while (!atEnd()) {
            QChar c = m_text[m_position++];
            if (c == u'"')
                return text;
            if (c == u'\\') {
                if (atEnd())
                    return std::nullopt;
                c = m_text[m_position++];
                if (c == u'n')
                    c = u'\n';
                else if (c == u't')
                    c = u'\t';
            }
            text.append(c);
        }
        return std::nullopt;
    }

    std::optional<QVariant> parseDictionary(int depth)
    {
        take(u'{');
        QVariantMap map;
        while (!take(u'}')) {
            const std::optional<QString> key = parseString();
            if (!key || !take(u'='))
                return std::nullopt;
            std::optional<QVariant> value = parseValue(depth + 1);
            if (!value || !take(u';'))
                return std::nullopt;
            map.insert(*key, *std::move(value));
        }
        return map;
    }

    std::optional<QVariant> parseArray(int depth)
    {
        take(u'(');
        QVariantList list;
        if (take(u')'))
            return list;
        for (;;) {
            std::optional<QVariant> value = parseValue(depth + 1);
            if (!value)
                return std::nullopt;
            list.append(*std::move(value));
            if (take(u')'))
                return list;
            if (!take(u','))
                return std::nullopt;
            if (take(u')'))
                return list;
        }
    }

    std::optional<QVariant> parseData()
    {
        take(u'<');
        QByteArray hex;
        while (!take(u'>')) {
            if (atEnd() || !isxdigit(m_text[m_position].toLatin1()))
                return std::nullopt;
            hex.append(m_text[m_position++].toLatin1());
        }
        if (hex.size() % 2 != 0)
            return std::nullopt;
        return QByteArray::fromHex(hex);
    }

    QStringView m_text;
    qsizetype m_position = 0;
};

QString quoted(const QString &text)
{
    bool bare = !text.isEmpty();
    for (const QChar c : text)
        bare = bare && c.isLetterOrNumber() && c.unicode() < 128;
    if (bare)
        return text;
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            result += u'\\';
        if (c == u'\n')
            result += QStringLiteral("\\n");
        else
            result += c;
    }
    return result + u'"';
}

QString scalar(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime:
        return value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        return QStringLiteral("{length = %1, bytes = 0x%2}")
            .arg(data.size())
            .arg(QString::fromLatin1(data.toHex()));
    }
    default:
        if (value.metaType() == QMetaType::fromType<PropertyListDate>())
            return scalar(value.value<PropertyListDate>().toDateTime());
        return value.toString();
    }
}

QString formatAt(const QVariant &value, const QString &indent, bool nested)
{
    const QString inner = indent + QStringLiteral("    ");
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        QString text = QStringLiteral("(\n");
        for (qsizetype i = 0; i < list.size(); ++i) {
            text += inner + formatAt(list[i], inner, true);
            text += i + 1 < list.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        return text + indent + u')';
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        QString text = QStringLiteral("{\n");
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            text += inner + quoted(it.key()) + QStringLiteral(" = ") + formatAt(it.value(), inner, true)
                + QStringLiteral(";\n");
        return text + indent + u'}';
    }
    if (nested && value.typeId() == QMetaType::QString)
        return quoted(value.toString());
    return scalar(value);
}

} // namespace

namespace OldStylePropertyList {

std::optional<QVariant> parse(QStringView text)
{
    return Parser(text).document();
}

QString format(const QVariant &value)
{
    return formatAt(value, QString(), false);
}

} // namespace OldStylePropertyList
