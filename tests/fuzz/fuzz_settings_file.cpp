// The settings file: whatever it holds, parsing and composing it back changes
// nothing, and a value the program sets reads back as set.
#include "platform/settings/SettingsDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    SettingsDocument document = SettingsDocument::parse(input);

    // Every line ends in a line break once written; a byte-order mark alone is no line.
    const bool noLines = input.isEmpty() || input == "\xef\xbb\xbf";
    const QByteArray expected = noLines || input.endsWith('\n') ? input : input + '\n';
    if (document.compose() != expected)
        abort();

    // The input's first bytes as a text under a key of the file, its last bytes under a new one.
    const QString text = QString::fromUtf8(input.first(std::min<qsizetype>(input.size(), 64)));
    const QByteArray bytes = input.last(std::min<qsizetype>(input.size(), 64));
    const QString fileKey
        = document.values().isEmpty() ? QStringLiteral("CustomDockPosition") : document.values().lastKey();
    if (!document.setValue(fileKey, text) || !document.setValue(QStringLiteral("includedApps.unreadable"), bytes))
        abort();
    const SettingsDocument reread = SettingsDocument::parse(document.compose());
    if (reread.values().value(fileKey) != text || reread.values().value(QStringLiteral("includedApps.unreadable")) != bytes)
        abort();
    return 0;
}
