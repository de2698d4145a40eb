#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QSettings>
#include <QString>

// The program's settings file: the INI text the program has always written
// ("[General]", one "key=value" line per setting, lists as "@ByteArray(...)"),
// read and written by the program itself so that nothing in it is ever decoded
// into anything but text, and nothing it does not own is lost.
//
// Values read as QString (or QByteArray for "@ByteArray(...)"). A value the
// program does not read — "@Variant(...)" and the other typed forms, text that
// is not one well-formed value, a value over `maximumValueSize` — reads as a
// KeptValue holding its text. Comments, other sections and lines that are no
// setting are kept as well; a save writes every line back byte for byte except
// those of the keys whose values changed.
namespace SettingsFile {

// The text of a value as it stands in the file after "key=". It shares the
// bytes of the line it came from, so that a large value is held once.
struct KeptValue {
    QByteArray line;
    qsizetype valueStart = 0;

    QByteArrayView text() const { return QByteArrayView(line).sliced(valueStart); }
    friend bool operator==(const KeptValue &a, const KeptValue &b) { return a.text() == b.text(); }
};

inline constexpr qsizetype maximumValueSize = 1024 * 1024;

// The format to give QSettings; registered on first use.
QSettings::Format format();

// The key under which the read function leaves the file's own lines for the
// write function. It is no setting: callers listing keys leave it out.
const QString &layoutKey();

bool read(QIODevice &device, QSettings::SettingsMap &map);
bool write(QIODevice &device, const QSettings::SettingsMap &map);

} // namespace SettingsFile

Q_DECLARE_METATYPE(SettingsFile::KeptValue)
