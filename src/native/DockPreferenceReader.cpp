/*
 * Reads single com.apple.dock preferences through ShellRunner and turns the trimmed output into a
 * double, bool or string, falling back whenever readValue gives nothing.
 */
#include "native/DockPreferenceReader.h"

#include "native/DockCommandLine.h"
#include "platform/system/ShellRunner.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

std::optional<QString> readValue(ShellRunner &runner, const QString &key)
{
    const ShellResult result = runner.runShellCommand(DockCommandLine::readCommand(key), DockCommandLine::readTimeout);
    const QString text = result.output.trimmed();
    // Empty output counts as missing, so a string read never yields an empty value.
    if (!result.succeeded() || text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

double readDockDouble(ShellRunner &runner, const QString &key, double fallback)
{
    const std::optional<QString> text = readValue(runner, key);
    if (!text)
        return fallback;
    QLocale c = QLocale::c();
    // The C locale with group separators rejected parses "0.5" but refuses "1,000" and "0,5",
    // whatever the user's locale is.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(*text, &ok);
    return ok && std::isfinite(value) ? value : fallback;
}

bool readDockBool(ShellRunner &runner, const QString &key, bool fallback)
{
    const std::optional<QString> text = readValue(runner, key);
    return text ? *text == u"1" : fallback;
}

QString readDockString(ShellRunner &runner, const QString &key, const QString &fallback)
{
    return readValue(runner, key).value_or(fallback);
}
