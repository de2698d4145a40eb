// The settings file: whatever it holds, reading and writing it back changes
// nothing, and a value the program sets reads back as set.
#include "platform/settings/SettingsFile.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    QSettings::SettingsMap map;
    SettingsFile::read(in, map);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    SettingsFile::write(out, map);
    // Every line ends in a line break once written; a byte-order mark alone is no line.
    const bool noLines = input.isEmpty() || input == "\xef\xbb\xbf";
    const QByteArray expected = noLines || input.endsWith('\n') ? input : input + '\n';
    if (out.data() != expected)
        abort();

    // The input's first bytes as a text under a key of the file, its last bytes under a new one.
    const QString text = QString::fromUtf8(input.first(std::min<qsizetype>(input.size(), 64)));
    const QByteArray bytes = input.last(std::min<qsizetype>(input.size(), 64));
    QString fileKey = QStringLiteral("CustomDockPosition");
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key() != SettingsFile::layoutKey())
            fileKey = it.key();
    }
    map.insert(fileKey, text);
    map.insert(QStringLiteral("includedApps.unreadable"), bytes);
    QBuffer changed;
    changed.open(QIODevice::WriteOnly);
    SettingsFile::write(changed, map);
    QBuffer again(&changed.buffer());
    again.open(QIODevice::ReadOnly);
    QSettings::SettingsMap reread;
    SettingsFile::read(again, reread);
    if (reread.value(fileKey) != text || reread.value(QStringLiteral("includedApps.unreadable")) != bytes)
        abort();
    return 0;
}
