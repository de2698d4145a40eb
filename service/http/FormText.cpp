#include "service/http/FormText.h"

#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace FormText {

std::optional<QString> decode(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool hasValidEscapes(QByteArrayView text)
{
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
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
        if (equals < 0)
            continue;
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
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
        }
    });
}

qsizetype characters(QStringView text)
{
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

} // namespace FormText
