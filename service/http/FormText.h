#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>

namespace FormText {

// `bytes` as text when they are UTF-8 without NUL characters, which no
// database column for text takes alike.
std::optional<QString> decode(const QByteArray &bytes);

// Whether every "%" in `text` starts an escape of two hex digits: anything
// else would be decoded to characters the sender never wrote.
bool hasValidEscapes(QByteArrayView text);

// The fields of an "application/x-www-form-urlencoded" body, "+" read as a
// blank; the first of repeated fields counts. Nothing when a name or value
// is not text (see decode()) or holds a malformed escape.
std::optional<QHash<QString, QString>> decodeForm(const QByteArray &body);

// Whether `text` shows on one line as it reads, character by character
// (code point): no control character (a line break), no line or paragraph
// separator, no format character (a direction override such as U+202E, a
// zero-width joiner, U+E0001 beyond the first plane) and no other character
// that shows nothing (U+034F, a Hangul filler such as U+3164), which would
// make an address read as another.
bool isPlainLine(QStringView text);

// Characters (Unicode code points) in `text`: an emoji counts once, as
// its writer sees it, not as the two UTF-16 units it takes.
qsizetype characters(QStringView text);

} // namespace FormText
