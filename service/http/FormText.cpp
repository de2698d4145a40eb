/*
 * Turns the bytes of a form-encoded body into text fields and judges that text. Escapes are
 * checked over the whole body before anything is decoded. Each name and value is then
 * percent-decoded and must be UTF-8 without NUL. isPlainLine and characters let endpoints check a
 * field's characters and its length in code points.
 */
#include "service/http/FormText.h"

#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <utility>

namespace FormText {

namespace {

// Unicode's default-ignorable code points (Default_Ignorable_Code_Point in
// DerivedCoreProperties.txt): characters a renderer shows nothing for where
// no font knows them, such as U+034F or a Hangul filler, beside the format
// characters among them.
bool showsNothing(char32_t c)
{
    static constexpr std::pair<char32_t, char32_t> ranges[] = {
        { 0x00AD, 0x00AD },
        { 0x034F, 0x034F },
        { 0x061C, 0x061C },
        { 0x115F, 0x1160 },
        { 0x17B4, 0x17B5 },
        { 0x180B, 0x180F },
        { 0x200B, 0x200F },
        { 0x202A, 0x202E },
        { 0x2060, 0x206F },
        { 0x3164, 0x3164 },
        { 0xFE00, 0xFE0F },
        { 0xFEFF, 0xFEFF },
        { 0xFFA0, 0xFFA0 },
        { 0xFFF0, 0xFFF8 },
        { 0x1BCA0, 0x1BCA3 },
        { 0x1D173, 0x1D17A },
        { 0xE0000, 0xE0FFF },
    };
    // A linear scan over the ranges, each inclusive at both ends.
    return std::any_of(std::begin(ranges), std::end(ranges),
        [c](const std::pair<char32_t, char32_t> &range) { return c >= range.first && c <= range.second; });
}

} // namespace

std::optional<QString> decode(const QByteArray &bytes)
{
    // NUL is refused before decoding because UTF-8 decodes it without error.
    if (bytes.contains('\0'))
        return std::nullopt;
    // Stateless: a multibyte sequence cut off at the end of the bytes counts as an error instead
    // of being kept for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool hasValidEscapes(QByteArrayView text)
{
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    // Each "%" is checked in turn: "%4" at the end fails because its second digit would lie past
    // the text, and "%%41" fails at its first "%".
    for (qsizetype percent = text.indexOf('%'); percent >= 0; percent = text.indexOf('%', percent + 1)) {
        if (percent + 2 >= text.size() || !hex(text[percent + 1]) || !hex(text[percent + 2]))
            return false;
    }
    return true;
}

std::optional<QHash<QString, QString>> decodeForm(const QByteArray &body)
{
    if (!hasValidEscapes(body))
        return std::nullopt;
    QHash<QString, QString> fields;
    for (QByteArray field : body.split('&')) {
        const qsizetype equals = field.indexOf('=');
        // A piece without "=", such as the empty piece after a trailing "&", is skipped, not
        // refused.
        if (equals < 0)
            continue;
        // Replaced before percent-decoding, so a plus sent as "%2B" stays a plus: "a+b%2Bc"
        // decodes to "a b+c".
        field.replace('+', ' ');
        const std::optional<QString> name = decode(QByteArray::fromPercentEncoding(field.first(equals)));
        const std::optional<QString> value = decode(QByteArray::fromPercentEncoding(field.sliced(equals + 1)));
        if (!name || !value)
            return std::nullopt;
        if (!fields.contains(*name))
            fields.insert(*name, *value);
    }
    return fields;
}

bool isPlainLine(QStringView text)
{
    // Converted to UCS-4 so a character beyond the first plane is judged whole, not as two
    // surrogate halves.
    const QList<uint> codePoints = text.toUcs4();
    return std::none_of(codePoints.cbegin(), codePoints.cend(), [](uint c) {
        switch (QChar::category(char32_t(c))) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return showsNothing(char32_t(c));
        }
    });
}

qsizetype characters(QStringView text)
{
    // Each low surrogate ends a pair, so subtracting them counts a pair once: "a" followed by an
    // emoji is three UTF-16 units and counts 2.
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

} // namespace FormText
