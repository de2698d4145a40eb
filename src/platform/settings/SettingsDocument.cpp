#include "platform/settings/SettingsDocument.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>

#include <iostream>
#include <optional>

namespace {

bool isKeyCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<uint> hexNumber(QByteArrayView digits)
{
    uint value = 0;
    for (const char c : digits) {
        const int digit = hexValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + uint(digit);
    }
    return value;
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

// A key as the INI form escapes it: letters, digits, "_", "-" and "." as they
// are, "%XX" and "%UXXXX" for the rest. Keys of groups ("\"), control
// characters and anything else are no key of ours.
std::optional<QString> decodeKey(QByteArrayView text)
{
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isKeyCharacter(c)) {
            key += QLatin1Char(c);
            continue;
        }
        if (c != '%')
            return std::nullopt;
        const bool wide = i + 1 < text.size() && text[i + 1] == 'U';
        const qsizetype digits = wide ? 4 : 2;
        const qsizetype from = i + (wide ? 2 : 1);
        if (from + digits > text.size())
            return std::nullopt;
        const std::optional<uint> code = hexNumber(text.sliced(from, digits));
        if (!code || *code < 0x20)
            return std::nullopt;
        key += QChar(char16_t(*code));
        i = from + digits - 1;
    }
    // A key of parts ("Dock/Size", as the program writes it) has no empty part.
    if (key.isEmpty() || key.startsWith(u'/') || key.endsWith(u'/') || key.contains(u"//"))
        return std::nullopt;
    return key;
}

QByteArray encodeKey(const QString &key)
{
    QByteArray text;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u < 0x80 && isKeyCharacter(char(u)))
            text += char(u);
        else if (u <= 0xff)
            text += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        else
            text += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return text;
}

// The text of a value with its escapes resolved; nothing when it is not one
// well-formed value: a quote or list comma where one cannot stand, an unknown
// escape, bytes that are not UTF-8.
std::optional<QString> unescape(QByteArrayView body, bool quoted)
{
    const bool latin1 = body.startsWith("@ByteArray(") || body.startsWith("@Variant(");
    QString text;
    QByteArray pending;
    const auto flush = [&] {
        if (latin1) {
            text += QString::fromLatin1(pending);
        } else {
            // A U+FEFF after an escape is part of the value, no byte-order mark.
            QStringDecoder utf8(
                QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            text += utf8.decode(pending);
            if (utf8.hasError())
                return false;
        }
        pending.clear();
        return true;
    };

    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"' || (!quoted && (c == ',' || c == ';')))
            return std::nullopt;
        if (c != '\\') {
            pending += c;
            continue;
        }
        if (!flush() || ++i == body.size())
            return std::nullopt;
        const char e = body[i];
        // Each escape letter followed by the character it stands for.
        static const QByteArrayView codes = "a\ab\bf\fn\nr\rt\tv\v\"\"?"
                                            "?''\\\\";
        if (const qsizetype at = codes.indexOf(e); at >= 0 && at % 2 == 0) {
            text += QLatin1Char(codes[at + 1]);
        } else if (e == 'x' || (e >= '0' && e <= '7')) {
            const bool hex = e == 'x';
            uint code = hex ? 0 : uint(e - '0');
            qsizetype digits = hex ? 0 : 1;
            while (i + 1 < body.size()) {
                const int digit
                    = hex ? hexValue(body[i + 1]) : (body[i + 1] >= '0' && body[i + 1] <= '7' ? body[i + 1] - '0' : -1);
                if (digit < 0)
                    break;
                code = code * (hex ? 16 : 8) + uint(digit);
                if (code > 0xffff)
                    return std::nullopt;
                ++digits;
                ++i;
            }
            if (digits == 0)
                return std::nullopt;
            text += QChar(char16_t(code));
        } else {
            return std::nullopt;
        }
    }
    if (!flush())
        return std::nullopt;
    return text;
}

// What a value's text reads as: a string, the bytes of "@ByteArray(...)", or
// the text itself, kept, when it is anything else.
QVariant decodeValue(QByteArrayView raw, const SettingsDocument::KeptValue &kept)
{
    const QByteArrayView value = trimmed(raw);
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    // A backslash of its own at the end carries the value on to the next line.
    qsizetype backslashes = 0;
    while (backslashes < value.size() && value[value.size() - 1 - backslashes] == '\\')
        ++backslashes;
    if (!quoted && backslashes % 2 == 1)
        return QVariant::fromValue(kept);
    const std::optional<QString> text = unescape(quoted ? value.sliced(1, value.size() - 2) : value, quoted);
    if (!text)
        return QVariant::fromValue(kept);
    if (!text->startsWith(u'@'))
        return *text;
    if (text->startsWith(u"@@"))
        return text->sliced(1);
    if (text->startsWith(u"@String(") && text->endsWith(u')'))
        return text->sliced(8).chopped(1);
    if (text->startsWith(u"@ByteArray(") && text->endsWith(u')')) {
        const QString bytes = text->sliced(11).chopped(1);
        const bool latin1 = std::all_of(bytes.cbegin(), bytes.cend(), [](QChar c) { return c.unicode() <= 0xff; });
        if (latin1)
            return bytes.toLatin1();
    }
    return QVariant::fromValue(kept);
}

void reportOversized(const QString &key)
{
    // Once per key and run, however often the file is read again.
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    if (reported.contains(key))
        return;
    reported.insert(key);
    std::cout << "Kept the oversized " << key.toStdString() << " value in the settings file without loading it"
              << std::endl;
}

// The key and value of a line of the "[General]" part; `content` is the
// line's text without surrounding blanks.
std::optional<std::pair<QString, QVariant>> decodeLine(const QByteArray &line, QByteArrayView content)
{
    if (content.isEmpty() || content.front() == ';' || content.front() == '#')
        return std::nullopt;
    const qsizetype separator = content.indexOf('=');
    if (separator < 0)
        return std::nullopt;
    const std::optional<QString> key = decodeKey(trimmed(content.first(separator)));
    if (!key)
        return std::nullopt;
    const QByteArrayView raw = content.sliced(separator + 1);
    const SettingsDocument::KeptValue kept { line, raw.data() - line.constData() };
    if (raw.size() > SettingsDocument::maximumValueSize) {
        reportOversized(*key);
        return std::pair { *key, QVariant::fromValue(kept) };
    }
    return std::pair { *key, decodeValue(raw, kept) };
}

// The INI escapes of a value's text: control characters and, in byte arrays,
// everything past ASCII as escapes; quotes when a comma, semicolon or equals
// sign or surrounding space would otherwise change how it reads.
QByteArray escapeText(const QString &text)
{
    const bool latin1 = text.startsWith(u"@ByteArray(") || text.startsWith(u"@Variant(");
    QByteArray out;
    QString run;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    const auto flushRun = [&] {
        out += run.toUtf8();
        run.clear();
    };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        needsQuotes = needsQuotes || c == ';' || c == ',' || c == '=';
        if (escapeNextIfDigit && c < 0x80 && hexValue(char(c)) >= 0) {
            flushRun();
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        static const QByteArrayView named = "\aa\bb\ff\nn\rr\tt\vv\"\"\\\\";
        const qsizetype at = c < 0x80 ? named.indexOf(char(c)) : -1;
        if (c == 0) {
            flushRun();
            out += "\\0";
            escapeNextIfDigit = true;
        } else if (at >= 0 && at % 2 == 0) {
            flushRun();
            out += '\\';
            out += named[at + 1];
        } else if (c <= 0x1f || (c >= 0x7f && latin1)) {
            flushRun();
            out += "\\x" + QByteArray::number(c, 16);
            escapeNextIfDigit = true;
        } else {
            run += qc;
        }
    }
    flushRun();
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
        return '"' + out + '"';
    return out;
}

std::optional<QByteArray> encodeValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return escapeText(QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + u')');
    case QMetaType::QString: {
        QString text = value.toString();
        if (text.contains(QChar(0)))
            text = QStringLiteral("@String(") + text + u')';
        else if (text.startsWith(u'@'))
            text.prepend(u'@');
        return escapeText(text);
    }
    case QMetaType::Bool:
        return value.toBool() ? QByteArray("true") : QByteArray("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString().toLatin1();
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        if (value.metaType() == QMetaType::fromType<SettingsDocument::KeptValue>())
            return value.value<SettingsDocument::KeptValue>().text().toByteArray();
        return std::nullopt;
    }
}

// The line of a value canStore takes.
QByteArray encodeLine(const QString &key, const QVariant &value)
{
    return encodeKey(key) + '=' + encodeValue(value).value_or(QByteArray());
}

bool sameStoredValue(const QVariant &a, const QVariant &b)
{
    return a.metaType() == b.metaType() && a == b;
}

} // namespace

SettingsDocument SettingsDocument::parse(const QByteArray &text)
{
    SettingsDocument document;
    QByteArray all = text;
    static const QByteArray byteOrderMark = "\xef\xbb\xbf";
    if (all.startsWith(byteOrderMark)) {
        document.m_byteOrderMark = byteOrderMark;
        all.remove(0, byteOrderMark.size());
    }
    QHash<QString, qsizetype> lineOfKey;
    // Lines before the first section header belong to "[General]".
    bool inGeneral = true;
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        const bool crlf = end > start && all[end - 1] == '\r';
        Line line { all.sliced(start, end - start - (crlf ? 1 : 0)), {}, {}, crlf };
        if (start == 0)
            document.m_crlf = crlf;
        start = end + 1;

        const QByteArrayView content = trimmed(line.text);
        if (content.startsWith('[') && content.endsWith(']')) {
            inGeneral = content == "[General]";
        } else if (inGeneral) {
            if (auto entry = decodeLine(line.text, content)) {
                if (const auto earlier = lineOfKey.constFind(entry->first); earlier != lineOfKey.cend())
                    document.m_lines[*earlier].superseded = true;
                lineOfKey.insert(entry->first, document.m_lines.size());
                document.m_values.insert(entry->first, entry->second);
                line.key = std::move(entry->first);
                line.value = std::move(entry->second);
            }
        }
        document.m_lines.append(std::move(line));
        if (inGeneral && !content.isEmpty())
            document.m_generalEnd = document.m_lines.size();
    }
    return document;
}

QByteArray SettingsDocument::compose() const
{
    const QByteArray lineBreak = m_crlf ? "\r\n" : "\n";
    QSet<QString> keysInFile;
    for (const Line &line : m_lines)
        keysInFile.insert(line.key);
    QByteArray newLines;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (!keysInFile.contains(it.key()))
            newLines += encodeLine(it.key(), it.value()) + lineBreak;
    }
    if (m_generalEnd < 0 && !newLines.isEmpty())
        newLines.prepend("[General]" + lineBreak);

    QByteArray out = m_byteOrderMark;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (i == m_generalEnd)
            out += newLines;
        const Line &line = m_lines[i];
        const QByteArray ending = line.crlf ? "\r\n" : "\n";
        if (line.key.isEmpty()) {
            out += line.text + ending;
            continue;
        }
        // A key removed goes with every line of it.
        const auto it = m_values.constFind(line.key);
        if (it == m_values.cend())
            continue;
        const bool changed = !line.superseded && !sameStoredValue(*it, line.value);
        out += (changed ? encodeLine(line.key, *it) : line.text) + ending;
    }
    if (m_generalEnd == m_lines.size() || m_generalEnd < 0)
        out += newLines;
    return out;
}

bool SettingsDocument::canStore(const QVariant &value)
{
    return encodeValue(value).has_value();
}

bool SettingsDocument::setValue(const QString &key, const QVariant &value)
{
    if (!canStore(value))
        return false;
    m_values.insert(key, value);
    return true;
}

void SettingsDocument::remove(const QString &key)
{
    m_values.remove(key);
}
