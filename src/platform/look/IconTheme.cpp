/*
 * Prepares Qt's freedesktop icon lookup once per process by adding the XDG icon folders and a
 * default theme, then answers icons by file path, by theme name or by generic kind. Each lookup
 * here calls ensureLoaded first, so callers need no setup order. reload sets the search paths
 * again after installs, and genericIcon keeps the icon each kind found on its first call.
 */
#include "platform/look/IconTheme.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

namespace IconTheme {

void ensureLoaded()
{
    // The flag is set before the work, so the body runs at most once per process.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;

    QStringList paths = QIcon::themeSearchPaths();
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // An unset or empty XDG_DATA_DIRS falls back to the usual system folders.
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    // The user's folder comes first, and only the first folder is added even when missing; e.g.
    // with XDG_DATA_DIRS=/usr/share this adds the home .local/share/icons and, if it exists,
    // /usr/share/icons, after Qt's own paths.
    const QStringList dirs = QStringList{QDir::homePath() + QStringLiteral("/.local/share")}
        + dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &dir : dirs) {
        const QString icons = dir + QStringLiteral("/icons");
        // The user's folder may be made later, by an icon the program installs itself.
        if (!paths.contains(icons) && (dir == dirs.constFirst() || QDir(icons).exists()))
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    // A hicolor theme counts as no theme here.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QStringList searchFolders()
{
    ensureLoaded();
    return QIcon::themeSearchPaths();
}

void reload()
{
    ensureLoaded();
    // Setting the search paths again drops what Qt's icon loader keeps of the themes.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
}

QIcon iconFor(const QString &iconValue)
{
    if (iconValue.isEmpty())
        return {};
    ensureLoaded();
    // An icon that names nothing there draws nothing: null, so callers fall back.
    if (QFileInfo(iconValue).isAbsolute())
        return QFileInfo::exists(iconValue) ? QIcon(iconValue) : QIcon();
    return QIcon::hasThemeIcon(iconValue) ? QIcon::fromTheme(iconValue) : QIcon();
}

namespace {

QIcon firstThemeIcon(std::initializer_list<const char *> names)
{
    ensureLoaded();
    for (const char *name : names) {
        if (QIcon::hasThemeIcon(QLatin1String(name)))
            return QIcon::fromTheme(QLatin1String(name));
    }
    return {};
}

} // namespace

QIcon genericIcon(Generic kind)
{
    switch (kind) {
    case Generic::Website: {
        // This is looked up once, on the first call for this kind; a later reload() does not
        // change it.
        static const QIcon icon = firstThemeIcon({"web-browser", "applications-internet"});
        return icon;
    }
    case Generic::ApplicationGrid: {
        static const QIcon icon = firstThemeIcon({"view-app-grid", "start-here"});
        return icon;
    }
    case Generic::Application: {
        static const QIcon icon = firstThemeIcon({"application-x-executable"});
        return icon;
    }
    }
    return {};
}

} // namespace IconTheme
