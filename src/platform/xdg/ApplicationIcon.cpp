#include "platform/xdg/ApplicationIcon.h"

#include "platform/files/FileSaver.h"
#include "platform/look/IconTheme.h"
#include "platform/xdg/LoginItemService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>

namespace {

const QString entryName = QStringLiteral("applications/vantrel.desktop");
const QString iconFolder = QStringLiteral("icons/hicolor/scalable/apps");
// Marks the entry as written here: an entry of the user's own is never replaced or removed.
const QByteArray marker = "X-Vantrel-Icon-Override=true";

// The value of "Icon=" in an entry, or an empty text.
QString iconValue(const QByteArray &contents)
{
    for (const QByteArray &line : contents.split('\n')) {
        if (line.startsWith("Icon="))
            return QString::fromUtf8(line.mid(5).trimmed());
    }
    return {};
}

// A name iconName() can give: no path, no wildcard.
bool isGivenName(const QString &name)
{
    if (!name.startsWith(QStringLiteral("vantrel-")))
        return false;
    for (const QChar character : name) {
        if (!(character >= QLatin1Char('a') && character <= QLatin1Char('z'))
            && !(character >= QLatin1Char('0') && character <= QLatin1Char('9')) && character != QLatin1Char('-'))
            return false;
    }
    return true;
}

} // namespace

DesktopApplicationIcon::DesktopApplicationIcon()
    : DesktopApplicationIcon(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QCoreApplication::applicationFilePath(), QStringLiteral(":/icons/AppIcon.svg"))
{
}

DesktopApplicationIcon::DesktopApplicationIcon(
    const QString &dataFolder, const QString &executable, const QString &ownArtwork)
    : m_dataFolder(dataFolder)
    , m_executable(executable)
    , m_ownArtwork(ownArtwork)
{
}

QString DesktopApplicationIcon::entryPath() const
{
    return QDir(m_dataFolder).filePath(entryName);
}

QString DesktopApplicationIcon::iconName(const QString &artwork)
{
    QString name = QStringLiteral("vantrel");
    bool separated = false;
    for (const QChar character : QFileInfo(artwork).completeBaseName().toLower()) {
        if ((character >= QLatin1Char('a') && character <= QLatin1Char('z'))
            || (character >= QLatin1Char('0') && character <= QLatin1Char('9'))) {
            if (!separated)
                name += QLatin1Char('-');
            name += character;
            separated = true;
        } else {
            separated = false;
        }
    }
    return name;
}

bool DesktopApplicationIcon::setIcon(const QString &artwork, QString *error)
{
    const bool own = artwork.isEmpty();
    if (!own && !QFileInfo(artwork).isFile()) {
        *error = QStringLiteral("There is no image at %1.").arg(artwork);
        return false;
    }
    if (!(own ? removeOverride(error) : writeOverride(artwork, error)))
        return false;
    // The copy just made, or the one just removed, is seen by lookups from now on.
    IconTheme::reload();
    if (qGuiApp)
        QGuiApplication::setWindowIcon(QIcon(own ? m_ownArtwork : artwork));
    return true;
}

bool DesktopApplicationIcon::isOurs() const
{
    QFile entry(entryPath());
    return entry.open(QIODevice::ReadOnly) && entry.readAll().split('\n').contains(marker);
}

// The new icon and entry are in place before the earlier icon goes, so that a
// write that fails, on a full disk say, leaves the earlier override as it was.
bool DesktopApplicationIcon::writeOverride(const QString &artwork, QString *error) const
{
    if (QFile::exists(entryPath()) && !isOurs()) {
        *error = QStringLiteral("%1 is a desktop entry of your own; it was left as it is.").arg(entryPath());
        return false;
    }
    const QString earlierName = ourIconName();

    const QDir icons(QDir(m_dataFolder).filePath(iconFolder));
    QFile source(artwork);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Could not copy the icon to %1: %2").arg(icons.path(), source.errorString());
        return false;
    }
    const QString name = iconName(artwork);
    const QString copy = name + QLatin1Char('.') + QFileInfo(artwork).suffix();
    if (const std::optional<QString> failure = FileSaver::replace(icons.filePath(copy), source.readAll())) {
        *error = QStringLiteral("Could not copy the icon to %1: %2").arg(icons.path(), *failure);
        return false;
    }

    const QString contents = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=Vantrel\n"
                                            "Comment=Restyle the dock, or draw one of your own\n"
                                            "Exec=%1 %u\n"
                                            "Icon=%2\n"
                                            "Terminal=false\n"
                                            "Categories=Utility;\n"
                                            "MimeType=x-scheme-handler/vantrel;\n"
                                            // KWin lists windows only for a program whose entry asks.
                                            "X-KDE-Wayland-Interfaces=org_kde_plasma_window_management\n")
                                 .arg(AutostartLoginItemService::execLine({ m_executable }), name);
    if (const std::optional<QString> failure = FileSaver::replace(entryPath(), contents.toUtf8() + marker + '\n')) {
        // The earlier entry names no new copy but one of its own name.
        if (name != earlierName)
            QFile::remove(icons.filePath(copy));
        *error = QStringLiteral("Could not write %1").arg(*failure);
        return false;
    }
    removeIcons(earlierName, copy);
    return true;
}

// Removes the entry written here and the icon it names; any other entry stays.
bool DesktopApplicationIcon::removeOverride(QString *error) const
{
    const QString name = ourIconName();
    if (!isOurs())
        return true;
    if (!QFile::remove(entryPath())) {
        *error = QStringLiteral("Could not remove %1.").arg(entryPath());
        return false;
    }
    removeIcons(name, QString());
    return true;
}

// The icon the entry written here names; empty without such an entry.
QString DesktopApplicationIcon::ourIconName() const
{
    QFile entry(entryPath());
    if (!isOurs() || !entry.open(QIODevice::ReadOnly))
        return {};
    return iconValue(entry.readAll());
}

// Removes the copies of the icon `name` but `kept`, a file name in the icon folder.
void DesktopApplicationIcon::removeIcons(const QString &name, const QString &kept) const
{
    if (!isGivenName(name))
        return;
    QDir icons(QDir(m_dataFolder).filePath(iconFolder));
    for (const QString &file : icons.entryList({ name + QStringLiteral(".*") }, QDir::Files)) {
        if (file != kept)
            icons.remove(file);
    }
}
