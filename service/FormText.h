#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace FormText {

// `bytes` as text when they are UTF-8 without NUL characters, which no
// database column for text takes alike.
std::optional<QString> decode(const QByteArray &bytes);

// The fields of an "application/x-www-form-urlencoded" body, "+" read as a
// blank; the first of repeated fields counts. Nothing when a name or value
// is not text (see decode()).
std::optional<QHash<QString, QString>> decodeForm(const QByteArray &body);

} // namespace FormText
