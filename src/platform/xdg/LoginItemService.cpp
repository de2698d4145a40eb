/*
 * Manages the autostart entry file for launch at login. setEnabled(true) writes the whole file,
 * and setEnabled(false) deletes it. isEnabled() and renewEntry() read only the main group's raw
 * keys. execLine builds Exec in the reverse order of how DesktopEntry reads it: command-line
 * quoting first, string escapes last. For example, the argument a\b needs quotes, becomes "a\\b"
 * with one backslash doubled, and escapedValue doubles each backslash again, so the file holds
 * four. The reader then turns those into two and splitExec into one.
 */
#include "platform/xdg/LoginItemService.h"

#include "platform/files/FileSaver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <iostream>

namespace {

const QString loginEntryName = QStringLiteral("vantrel.desktop");

bool needsQuotes(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted so that it is written as "" and survives as an empty argument.
    if (argument.isEmpty())
        return true;
    for (const QChar character : argument) {
        if (reserved.contains(character))
            return true;
    }
    return false;
}

QString quoted(QString argument)
{
    // "%" would start a field code.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // A "%" alone does not trigger quotes, because doubling it above already keeps it from being
    // read as a field code.
    if (!needsQuotes(argument))
        return argument;
    QString result = QStringLiteral("\"");
    for (const QChar character : std::as_const(argument)) {
        if (character == QLatin1Char('"') || character == QLatin1Char('`') || character == QLatin1Char('$')
            || character == QLatin1Char('\\'))
            result += QLatin1Char('\\');
        result += character;
    }
    return result + QLatin1Char('"');
}

// The escapes of a desktop-entry string value, applied after the quoting.
QString escapedValue(const QString &value)
{
    // Only these characters are escaped; ";" is left as it is, since Exec and TryExec are not
    // lists.
    QString result;
    for (const QChar character : value) {
        switch (character.unicode()) {
        case '\\': result += QStringLiteral("\\\\"); break;
        case '\n': result += QStringLiteral("\\n"); break;
        case '\t': result += QStringLiteral("\\t"); break;
        case '\r': result += QStringLiteral("\\r"); break;
        default: result += character;
        }
    }
    return result;
}

// The keys of the entry's main group, "[Desktop Entry]".
QHash<QByteArray, QByteArray> mainGroup(const QByteArray &contents)
{
    QHash<QByteArray, QByteArray> keys;
    bool inMainGroup = false;
    // Values are raw bytes without unescaping, and a repeated key keeps its last value.
    for (const QByteArray &rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const int equals = line.indexOf('=');
        if (inMainGroup && equals >= 0)
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

// Whether the entry says it is switched off.
bool hiddenEntry(const QHash<QByteArray, QByteArray> &keys)
{
    // Hidden=true or X-GNOME-Autostart-enabled=false each mean the entry is switched off, even if
    // the file exists.
    return keys.value("Hidden") == "true" || keys.value("X-GNOME-Autostart-enabled") == "false";
}

} // namespace

AutostartLoginItemService::AutostartLoginItemService()
    : AutostartLoginItemService(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                    + QStringLiteral("/autostart"),
                                QCoreApplication::applicationFilePath())
{
}

AutostartLoginItemService::AutostartLoginItemService(const QString &autostartFolder, const QString &executable)
    : m_folder(autostartFolder)
    , m_executable(executable)
{
}

QString AutostartLoginItemService::entryPath() const
{
    return QDir(m_folder).filePath(loginEntryName);
}

bool AutostartLoginItemService::isEnabled() const
{
    QFile entry(entryPath());
    // A missing or unreadable file reads as disabled.
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    return !hiddenEntry(mainGroup(entry.readAll()));
}

bool AutostartLoginItemService::renewEntry()
{
    QFile entry(entryPath());
    // Without a file there is nothing to renew, which counts as success.
    if (!entry.open(QIODevice::ReadOnly))
        return true;
    const QHash<QByteArray, QByteArray> keys = mainGroup(entry.readAll());
    entry.close();
    // An entry switched off, or one already carrying TryExec, is left alone. Any other entry is
    // rewritten whole, dropping any other keys it had.
    if (hiddenEntry(keys) || keys.contains("TryExec"))
        return true;
    return setEnabled(true);
}

bool AutostartLoginItemService::setEnabled(bool enabled)
{
    // Deleting an entry that is not there counts as success.
    if (!enabled)
        return !QFile::exists(entryPath()) || QFile::remove(entryPath());

    // TryExec lets the session skip the entry once the program is gone.
    const QString contents = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=Vantrel\n"
                                            "TryExec=%1\n"
                                            "Exec=%2\n"
                                            "X-GNOME-Autostart-enabled=true\n")
                                 .arg(escapedValue(m_executable), execLine({m_executable}));
    // On failure FileSaver gives a message, which is printed, and the switch reports false.
    if (const std::optional<QString> failure = FileSaver::replace(entryPath(), contents.toUtf8())) {
        std::cout << "Failed to update launch at login: " << failure->toStdString() << std::endl;
        return false;
    }
    return true;
}

QString AutostartLoginItemService::execLine(const QStringList &arguments)
{
    QStringList parts;
    for (const QString &argument : arguments)
        parts << quoted(argument);
    // The parts are joined with single spaces, and only then are the string escapes applied to the
    // whole value.
    return escapedValue(parts.join(QLatin1Char(' ')));
}
