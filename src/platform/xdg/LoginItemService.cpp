#include "platform/xdg/LoginItemService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString entryName = QStringLiteral("vantrel.desktop");

bool needsQuotes(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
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

// Whether the entry says it is switched off ("Hidden=true" in its main group).
bool hiddenEntry(const QByteArray &contents)
{
    bool inMainGroup = false;
    for (const QByteArray &rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const int equals = line.indexOf('=');
        if (!inMainGroup || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return true;
    }
    return false;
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
    return QDir(m_folder).filePath(entryName);
}

bool AutostartLoginItemService::isEnabled() const
{
    QFile entry(entryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    return !hiddenEntry(entry.readAll());
}

bool AutostartLoginItemService::setEnabled(bool enabled)
{
    if (!enabled)
        return !QFile::exists(entryPath()) || QFile::remove(entryPath());

    if (!QDir().mkpath(m_folder))
        return false;
    QSaveFile entry(entryPath());
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    const QString contents = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=Vantrel\n"
                                            "Exec=%1\n"
                                            "X-GNOME-Autostart-enabled=true\n")
                                 .arg(execLine({m_executable}));
    entry.write(contents.toUtf8());
    return entry.commit();
}

QString AutostartLoginItemService::execLine(const QStringList &arguments)
{
    QStringList parts;
    for (const QString &argument : arguments)
        parts << quoted(argument);
    return escapedValue(parts.join(QLatin1Char(' ')));
}
