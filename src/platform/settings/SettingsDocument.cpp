#include "platform/settings/SettingsDocument.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <type_traits>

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
// A key as the INI form escapes it: letters, digits, "_", "-" and "." as they
// are, "%XX" and "%UXXXX" for the rest. Keys of groups ("\"), control
// characters and anything else are no key of ours: nothing, and why in `why`.
std::optional<QString> decodeKey(QByteArrayView text, const char **why = nullptr)
{
    const auto refuse = [why](const char *reason) -> std::optional<QString> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (text.isEmpty())
        return refuse("no key before \"=\"");
    if (text.contains('\\'))
        return refuse("a key inside a group");
    const char *oddKey = "a key of characters keys are never written with";
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isKeyCharacter(c)) {
            key += QLatin1Char(c);
            continue;
        }
        if (c != '%')
            return refuse(oddKey);
        const bool wide = i + 1 < text.size() && text[i + 1] == 'U';
        const qsizetype digits = wide ? 4 : 2;
        const qsizetype from = i + (wide ? 2 : 1);
        if (from + digits > text.size())
            return refuse(oddKey);
        const std::optional<uint> code = hexNumber(text.sliced(from, digits));
        if (!code || *code < 0x20)
            return refuse(oddKey);
        key += QChar(char16_t(*code));
        i = from + digits - 1;
    }
    // A key of parts ("Dock/Size", as the program writes it) has no empty part.
    if (key.startsWith(u'/') || key.endsWith(u'/') || key.contains(u"//"))
        return refuse(oddKey);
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

const QByteArray byteOrderMark = "\xef\xbb\xbf";

QByteArrayView trimmedEnd(QByteArrayView text)
{
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

// Where a setting's text ends: at a ";" outside quotes, which starts a
// comment that runs to the line's end, as the INI form reads it. A backslash
// keeps the character after it in the text.
qsizetype settingEnd(QByteArrayView text)
{
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == ';' && !quoted)
            return i;
    }
    return text.size();
}

// One line of the file, without its line break: [start, end), the next one
// at `next`. `content` is its text without surrounding blanks.
struct Line {
    qsizetype number = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype next = 0;
    QByteArrayView content;
    bool inGeneral = true;
    bool header = false;

    // Whether the line is meant as a setting of the "[General]" part: no
    // section header, comment or blank line.
    bool mayBeSetting() const
    {
        return inGeneral && !header && !content.isEmpty() && content.front() != ';' && content.front() != '#';
    }
};

// Calls `visit` with each line after the byte-order mark. A line ends at CR,
// LF or CR LF; "[general]" and "[ General ]" head the "[General]" part as
// well, and lines before the first section header belong to it.
template <typename Visit>
void forEachLine(const QByteArray &text, Visit visit)
{
    const char *data = text.constData();
    const qsizetype size = text.size();
    Line line;
    line.next = text.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    // Where the next LF and CR stand (size for none): each is looked for again
    // only once a line has passed it, so a file of one kind of break is read once.
    qsizetype lf = -1;
    qsizetype cr = -1;
    const auto next = [&](char brk, qsizetype &at) {
        if (at < line.start) {
            const void *found = std::memchr(data + line.start, brk, std::size_t(size - line.start));
            at = found ? static_cast<const char *>(found) - data : size;
        }
        return at;
    };
    while (line.next < size) {
        line.start = line.next;
        line.end = std::min(next('\n', lf), next('\r', cr));
        line.next = line.end;
        if (line.next < size)
            line.next += data[line.next] == '\r' && line.next + 1 < size && data[line.next + 1] == '\n' ? 2 : 1;
        ++line.number;
        line.content = trimmed(QByteArrayView(data + line.start, line.end - line.start));
        line.header = line.content.startsWith('[');
        if (line.header) {
            const qsizetype close = line.content.indexOf(']');
            const QByteArrayView name = line.content.sliced(1, (close < 0 ? line.content.size() : close) - 1);
            line.inGeneral = name.trimmed().compare("general", Qt::CaseInsensitive) == 0;
        }
        visit(line);
    }
}

// The text of a value with its escapes resolved as the INI form of the
// earlier releases read it: an unknown escape drops its letter, bytes that are
// not UTF-8 decode as its decoder did, fed the same pieces. Nothing, and why
// in `why`, for a value that form reads as anything but one text.
std::optional<QString> unescape(QByteArrayView raw, const char *&why)
{
    const QByteArrayView value = trimmed(raw);
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    const char *goesOn = "a value that goes on past the line's end";
    // A backslash of its own at the end carries the value on to the next line.
    qsizetype backslashes = 0;
    while (backslashes < value.size() && value[value.size() - 1 - backslashes] == '\\')
        ++backslashes;
    if (!quoted && backslashes % 2 == 1) {
        why = goesOn;
        return std::nullopt;
    }
    // Blanks at the end go once decoded, as they did in that form.
    QByteArrayView body = quoted ? value.sliced(1, value.size() - 2) : raw;
    while (!quoted && !body.isEmpty() && (body.front() == ' ' || body.front() == '\t'))
        body = body.sliced(1);

    const bool latin1 = body.startsWith("@ByteArray(") || body.startsWith("@Variant(");
    // A U+FEFF at the start is part of the value, no byte-order mark.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text;
    qsizetype piece = 0;
    qsizetype keepFrom = 0;
    const auto decodeUpTo = [&](qsizetype end) {
        const QByteArrayView bytes = body.sliced(piece, end - piece);
        text += latin1 ? QString::fromLatin1(bytes) : QString(utf8.decode(bytes));
        piece = end;
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        const char *refused = c == '"'         ? "a quote inside the value"
            : !quoted && c == ','              ? "a list of values"
                                               : nullptr;
        if (refused) {
            why = refused;
            return std::nullopt;
        }
        if (c == ',')
            decodeUpTo(i);
        if (c != '\\')
            continue;
        decodeUpTo(i);
        if (++i == body.size()) {
            why = goesOn;
            return std::nullopt;
        }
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
                if (code > 0xffff) {
                    why = "an escape past U+FFFF";
                    return std::nullopt;
                }
                ++digits;
                ++i;
            }
            if (digits > 0)
                text += QChar(char16_t(code));
        }
        // Any other letter goes with its backslash.
        keepFrom = text.size();
        piece = i + 1;
    }
    decodeUpTo(body.size());
    if (!quoted) {
        qsizetype end = text.size();
        while (end > keepFrom && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
            --end;
        text.truncate(end);
    }
    return text;
}

// What a value's text reads as: a string, the bytes of "@ByteArray(...)", or
// `kept`, its text, with why in `why`, when it is anything else.
QVariant decodeValue(QByteArrayView raw, const SettingsDocument::KeptValue &kept, const char *&why)
{
    if (raw.size() > SettingsDocument::maximumValueSize) {
        why = "a value over 1 MB, kept without loading it";
        return QVariant::fromValue(kept);
    }
    const std::optional<QString> text = unescape(raw, why);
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
    why = "a typed value the program does not read";
    return QVariant::fromValue(kept);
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

bool endsInLineBreak(QByteArrayView text)
{
    return text.endsWith('\n') || text.endsWith('\r');
}

} // namespace

SettingsDocument SettingsDocument::parse(const QByteArray &text)
{
    SettingsDocument document;
    document.m_text = text;
    // Room for a setting on every line, so that the list is never copied as it grows.
    const qsizetype lines = std::max(text.count('\n'), text.count('\r'));
    document.m_entries.reserve(lines + 1);
    forEachLine(text, [&](const Line &line) {
        if (line.number == 1 && line.next > line.end)
            document.m_lineBreak = text.sliced(line.end, line.next - line.end);
        if (line.inGeneral && !line.content.isEmpty())
            document.m_generalEnd = line.next;
        const qsizetype equals
            = line.mayBeSetting() ? line.content.first(settingEnd(line.content)).indexOf('=') : -1;
        if (equals < 0)
            return;
        const QByteArrayView spelled = trimmed(line.content.first(equals));
        const std::optional<QString> key = decodeKey(spelled);
        if (!key)
            return;
        if (spelled.contains('%')) {
            QByteArray written = encodeKey(*key);
            if (written != spelled)
                document.m_spelledKeys.insert(document.m_entries.size(), std::move(written));
        }
        document.m_entries.append({ line.start, line.end, line.content.data() - text.constData() + equals });
    });
    document.m_byKey.resize(document.m_entries.size());
    std::iota(document.m_byKey.begin(), document.m_byKey.end(), 0u);
    std::stable_sort(document.m_byKey.begin(), document.m_byKey.end(),
        [&](quint32 a, quint32 b) { return document.keyOf(a) < document.keyOf(b); });
    return document;
}

QByteArrayView SettingsDocument::keyOf(qsizetype entry) const
{
    if (const auto spelled = m_spelledKeys.constFind(entry); spelled != m_spelledKeys.cend())
        return *spelled;
    const Entry &line = m_entries[entry];
    return trimmed(QByteArrayView(m_text).sliced(line.start, line.equals - line.start));
}

std::pair<qsizetype, qsizetype> SettingsDocument::rangeOf(QByteArrayView key) const
{
    const auto first = std::partition_point(
        m_byKey.cbegin(), m_byKey.cend(), [&](quint32 entry) { return keyOf(entry) < key; });
    const auto last
        = std::partition_point(first, m_byKey.cend(), [&](quint32 entry) { return keyOf(entry) == key; });
    return { first - m_byKey.cbegin(), last - m_byKey.cbegin() };
}

const SettingsDocument::Entry *SettingsDocument::lastEntryOf(QByteArrayView key) const
{
    const auto [first, last] = rangeOf(key);
    return first == last ? nullptr : &m_entries[m_byKey[last - 1]];
}

QByteArrayView SettingsDocument::rawValue(const Entry &entry) const
{
    const QByteArrayView value = QByteArrayView(m_text).sliced(entry.equals + 1, entry.end - entry.equals - 1);
    return value.first(settingEnd(value));
}

QVariant SettingsDocument::valueOf(const Entry &entry) const
{
    const QByteArrayView raw = rawValue(entry);
    const KeptValue kept { m_text, entry.equals + 1, trimmedEnd(raw).size() };
    const char *why = nullptr;
    return decodeValue(raw, kept, why);
}

qsizetype SettingsDocument::nextLine(const Entry &entry) const
{
    const qsizetype size = m_text.size();
    if (entry.end == size)
        return size;
    return entry.end + (m_text[entry.end] == '\r' && entry.end + 1 < size && m_text[entry.end + 1] == '\n' ? 2 : 1);
}

QVariant SettingsDocument::value(const QString &key) const
{
    const QByteArray written = encodeKey(key);
    if (const auto edit = m_edits.constFind(written); edit != m_edits.cend())
        return edit->value.value_or(QVariant());
    const Entry *entry = lastEntryOf(written);
    return entry ? valueOf(*entry) : QVariant();
}

QStringList SettingsDocument::keys() const
{
    QStringList keys;
    for (qsizetype i = 0; i < m_byKey.size(); ++i) {
        const QByteArrayView key = keyOf(m_byKey[i]);
        if ((i + 1 < m_byKey.size() && keyOf(m_byKey[i + 1]) == key) || m_edits.contains(key.toByteArray()))
            continue;
        keys.append(decodeKey(key).value_or(QString()));
    }
    for (const Edit &edit : m_edits) {
        if (edit.value)
            keys.append(edit.key);
    }
    keys.sort();
    return keys;
}

bool SettingsDocument::sameValue(const QVariant &stored, const QVariant &value)
{
    if (stored.typeId() == value.typeId())
        return stored == value;
    return stored.typeId() == QMetaType::QString && value.typeId() != QMetaType::QByteArray
        && value.canConvert<QString>() && stored.toString() == value.toString();
}

QList<SettingsDocument::SkippedLine> SettingsDocument::skippedLines(qsizetype limit, qsizetype *count) const
{
    QList<SkippedLine> skipped;
    qsizetype all = 0;
    forEachLine(m_text, [&](const Line &line) {
        if (!line.mayBeSetting())
            return;
        const char *why = nullptr;
        const QByteArrayView setting = line.content.first(settingEnd(line.content));
        const qsizetype equals = setting.indexOf('=');
        if (equals < 0)
            why = "no \"=\" after a key";
        else if (decodeKey(trimmed(setting.first(equals)), &why))
            decodeValue(setting.sliced(equals + 1), KeptValue {}, why);
        if (why && ++all <= limit)
            skipped.append({ line.number, QString::fromLatin1(why), qHash(line.content) });
    });
    if (count)
        *count = all;
    return skipped;
}

QByteArray SettingsDocument::compose() const
{
    // The lines that change, in the order of the file: every line of a key
    // removed, the last of a key set; then the keys the file does not hold.
    std::vector<std::pair<quint32, const Edit *>> changes;
    QByteArray newLines;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const auto [first, last] = rangeOf(it.key());
        if (first == last && it->value)
            newLines += encodeLine(it->key, *it->value) + m_lineBreak;
        for (qsizetype i = it->value ? last - 1 : first; i >= first && i < last; ++i)
            changes.emplace_back(m_byKey[i], &*it);
    }
    std::sort(changes.begin(), changes.end());

    const QByteArrayView text(m_text);
    QByteArray out;
    out.reserve(m_text.size() + newLines.size() + 64);
    qsizetype done = 0;
    for (const auto &[index, edit] : changes) {
        const Entry &entry = m_entries[index];
        out += text.sliced(done, entry.start - done);
        done = nextLine(entry);
        if (!edit->value)
            continue;
        const QByteArray value = encodeValue(*edit->value).value_or(QByteArray());
        // A value that reads as set keeps its line as the file wrote it.
        if (value == trimmed(rawValue(entry)))
            out += text.sliced(entry.start, done - entry.start);
        else
            out += encodeKey(edit->key) + '=' + value + text.sliced(entry.end, done - entry.end).toByteArray();
    }
    const qsizetype insertAt = m_generalEnd < 0 ? m_text.size() : m_generalEnd;
    out += text.sliced(done, insertAt - done);
    if (!newLines.isEmpty()) {
        const qsizetype mark = m_text.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
        if (out.size() > mark && !endsInLineBreak(out))
            out += m_lineBreak;
        if (m_generalEnd < 0)
            out += "[General]" + m_lineBreak;
        out += newLines;
    }
    out += text.sliced(insertAt);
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
    m_edits.insert(encodeKey(key), { key, value });
    return true;
}

void SettingsDocument::remove(const QString &key)
{
    m_edits.insert(encodeKey(key), { key, std::nullopt });
}
