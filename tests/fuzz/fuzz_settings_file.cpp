// The settings file: whatever it holds, parsing and composing it back changes
// nothing, and a value the program sets reads back as set.
#include "platform/settings/SettingsDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    SettingsDocument document = SettingsDocument::parse(input);
    if (document.compose() != input)
        abort();

    // The input's first bytes as a text under a key of the file, its last bytes under a new one.
    const QString text = QString::fromUtf8(input.first(std::min<qsizetype>(input.size(), 64)));
    const QByteArray bytes = input.last(std::min<qsizetype>(input.size(), 64));
    const QStringList keys = document.keys();
    const QString fileKey = keys.isEmpty() ? QStringLiteral("CustomDockPosition") : keys.last();
    if (!document.setValue(fileKey, text) || !document.setValue(QStringLiteral("includedApps.unreadable"), bytes))
        abort();
    const SettingsDocument reread = SettingsDocument::parse(document.compose());
    if (reread.value(fileKey) != text || reread.value(QStringLiteral("includedApps.unreadable")) != bytes)
        abort();
    return 0;
}
