/*
 * Parses a .desktop file into a DesktopEntry and turns its Exec values into argument lists. read()
 * walks the file line by line, tracking whether it is in the main group, an action group or
 * another group. It applies string escapes to each value and keeps a value only if its group
 * counts. Keys are then picked from the main group, with Name and Icon localized and list keys
 * split. commandLine() and actionCommandLine() hand the stored Exec to splitExec, which resolves
 * quoting and field codes. isAvailable() decides from TryExec and the desktop lists.
 */
#include "platform/xdg/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <QStringDecoder>

#include <utility>

namespace {

// The string-level escapes of a desktop-entry value: \s \n \t \r \\.
QString unescapeValue(const QString &value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone backslash at the very end is copied as it is.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': result += QLatin1Char(' '); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 't': result += QLatin1Char('\t'); break;
        case 'r': result += QLatin1Char('\r'); break;
        case '\\': result += QLatin1Char('\\'); break;
        // An unknown escape keeps its backslash, so "\;" survives for stringList to read as a
        // semicolon inside a string.
        default: result += QLatin1Char('\\'); result += next; break;
        }
    }
    return result;
}

// The value of `key` in the user's language, else the plain one.
QString localized(const QHash<QString, QString> &values, const QString &key)
{
    const QString locale = QLocale().name();
    // For a locale named "de_DE" this tries "Name[de_DE]", then "Name[de]", then plain "Name". An
    // empty localized value falls through to the next one.
    for (const QString &variant : {locale, locale.section(QLatin1Char('_'), 0, 0)}) {
        const QString value = values.value(key + QLatin1Char('[') + variant + QLatin1Char(']'));
        if (!value.isEmpty())
            return value;
    }
    return values.value(key);
}

// A list value: strings ended by ";", the last one's optional; "\;" is a
// semicolon inside a string.
QStringList stringList(const QString &value)
{
    QStringList list;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // For example, "a;b\;c;" gives "a" and "b;c". An empty string between two semicolons is
        // kept, and an empty value gives an empty list.
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size() && value[i + 1] == QLatin1Char(';')) {
            current += value[++i];
        } else if (value[i] == QLatin1Char(';')) {
            list << std::exchange(current, {});
        } else {
            current += value[i];
        }
    }
    if (!current.isEmpty())
        list << current;
    return list;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString &path, const QString &id)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QHash<QString, QString> values;
    // The Exec of each "[Desktop Action <id>]" group; one that is not UTF-8 is left out.
    QHash<QString, QString> actionExecs;
    // Read with replacement characters, an Exec that is not UTF-8 would
    // start some other command than the one written.
    bool execIsUtf8 = true;
    static const QString actionGroup = QStringLiteral("[Desktop Action ");
    enum class Group { Other, Entry, Action } group = Group::Other;
    QString action;
    while (!file.atEnd()) {
        // A fresh decoder for each line makes hasError() below report only this line's bytes.
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString line = QString(decode(file.readLine())).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            group = Group::Other;
            if (line == QStringLiteral("[Desktop Entry]")) {
                group = Group::Entry;
            } else if (line.startsWith(actionGroup) && line.endsWith(QLatin1Char(']'))) {
                group = Group::Action;
                action = line.mid(actionGroup.size(), line.size() - actionGroup.size() - 1);
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Keys before any group or in unknown groups are ignored, as are lines without a key
        // before "=".
        if (group == Group::Other || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = unescapeValue(line.mid(equals + 1).trimmed());
        if (group == Group::Action) {
            // A later Exec in the same action group replaces an earlier one.
            if (key == QLatin1String("Exec") && !decode.hasError())
                actionExecs.insert(action, value);
            continue;
        }
        // A repeated key overwrites the earlier value, and for Exec the last line also decides
        // execIsUtf8.
        values.insert(key, value);
        if (key == QLatin1String("Exec"))
            execIsUtf8 = !decode.hasError();
    }
    // Only Type=Application counts. Hidden=true drops the entry, and because DesktopEntries marks
    // the id as seen first, it also hides that id in later folders.
    if (values.value(QStringLiteral("Type")) != QStringLiteral("Application")
        || values.value(QStringLiteral("Hidden")) == QStringLiteral("true"))
        return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    entry.path = path;
    entry.name = localized(values, QStringLiteral("Name"));
    entry.icon = localized(values, QStringLiteral("Icon"));
    if (execIsUtf8)
        entry.exec = values.value(QStringLiteral("Exec"));
    entry.startupWMClass = values.value(QStringLiteral("StartupWMClass"));
    entry.workingDirectory = values.value(QStringLiteral("Path"));
    entry.noDisplay = values.value(QStringLiteral("NoDisplay")) == QStringLiteral("true");
    entry.onlyShowIn = stringList(values.value(QStringLiteral("OnlyShowIn")));
    entry.notShowIn = stringList(values.value(QStringLiteral("NotShowIn")));
    entry.tryExec = values.value(QStringLiteral("TryExec"));
    // Only the actions the entry lists are its own.
    for (const QString &id : stringList(values.value(QStringLiteral("Actions")))) {
        if (actionExecs.contains(id))
            entry.actionExecs.insert(id, actionExecs.value(id));
    }
    // An entry without any Name still gets a visible name, its id.
    if (entry.name.isEmpty())
        entry.name = id;
    return entry;
}

QStringList DesktopEntry::commandLine() const
{
    return splitExec(exec, icon, name, path);
}

QStringList DesktopEntry::actionCommandLine(const QString &action) const
{
    const auto exec = actionExecs.constFind(action);
    if (exec == actionExecs.cend())
        return {};
    return splitExec(*exec, icon, name, path);
}

bool DesktopEntry::isAvailable(const QStringList &desktops) const
{
    if (!tryExec.isEmpty()) {
        // A relative TryExec is searched on PATH; an absolute one must itself be an executable
        // file.
        const QString program = QFileInfo(tryExec).isAbsolute() ? tryExec : QStandardPaths::findExecutable(tryExec);
        const QFileInfo file(program);
        if (program.isEmpty() || !file.isFile() || !file.isExecutable())
            return false;
    }
    // The first desktop named in either list decides. For desktops "ubuntu" and "GNOME" with
    // OnlyShowIn=GNOME, "ubuntu" matches neither list and "GNOME" makes the entry available. A
    // desktop in both lists counts as shown, since OnlyShowIn is checked first.
    for (const QString &desktop : desktops) {
        if (onlyShowIn.contains(desktop))
            return true;
        if (notShowIn.contains(desktop))
            return false;
    }
    // When no current desktop is named in either list, only an entry without OnlyShowIn is
    // available.
    return onlyShowIn.isEmpty();
}

QStringList DesktopEntry::currentDesktops()
{
    // An unset variable gives an empty list, which leaves only entries without OnlyShowIn
    // available.
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QStringList splitExec(const QString &exec, const QString &icon, const QString &name, const QString &path)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool inQuotes = false;
    bool hadFieldCode = false;

    const auto finishArgument = [&] {
        // A field code that stood alone and expanded to nothing leaves no argument.
        if (inArgument && !(hadFieldCode && current.isEmpty()))
            arguments << current;
        current.clear();
        inArgument = hadFieldCode = false;
    };

    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            // Inside quotes "%" is copied as it is, and a backslash escapes only " ` $ and itself.
            if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()
                       && QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                current += exec[++i];
            } else {
                current += c;
            }
            continue;
        }
        // Blanks end an argument only outside quotes, so a"b c" stays the single argument "ab c".
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            finishArgument();
            continue;
        }
        inArgument = true;
        if (c == QLatin1Char('"')) {
            inQuotes = true;
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const auto isBlank = [&](qsizetype at) {
                return at < 0 || at >= exec.size() || exec[at] == QLatin1Char(' ') || exec[at] == QLatin1Char('\t');
            };
            // standsAlone looks at the characters around the two-character code. In "app %i" it is
            // true, and in "--icon=%i" it is false.
            const bool standsAlone = isBlank(i - 1) && isBlank(i + 2);
            const QChar code = exec[++i];
            hadFieldCode = true;
            // "%%" clears the field-code flag, so its "%" is always kept as text.
            if (code == QLatin1Char('%')) {
                current += QLatin1Char('%');
                hadFieldCode = false;
            } else if (code == QLatin1Char('c')) {
                current += name;
            } else if (code == QLatin1Char('k')) {
                current += path;
            } else if (code == QLatin1Char('i') && standsAlone && !icon.isEmpty()) {
                arguments << QStringLiteral("--icon");
                current += icon;
            }
        } else {
            current += c;
        }
    }
    // An unbalanced quote makes the whole command unusable, rather than a guess at where it ends.
    if (inQuotes)
        return {};
    // The last argument has no blank after it to finish it. A quoted "" is still kept as an empty
    // argument, because no field code was seen.
    finishArgument();
    return arguments;
}
