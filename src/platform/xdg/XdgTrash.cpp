#include "platform/xdg/XdgTrash.h"

#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace {

const QString filesFolder = QStringLiteral("files");
const QString infoFolder = QStringLiteral("info");
const QString recordSuffix = QStringLiteral(".trashinfo");

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString describe(const std::error_code &code)
{
    return QString::fromLocal8Bit(code.message());
}

// "files/<name>" or "info/<name>" with one plain name, nothing that leaves the folder.
bool isEntryPath(const QString &entry)
{
    const qsizetype slash = entry.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    const QString folder = entry.left(slash);
    const QString name = entry.mid(slash + 1);
    return (folder == filesFolder || folder == infoFolder) && !name.isEmpty() && !name.contains(QLatin1Char('/'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

XdgTrash::XdgTrash()
    : XdgTrash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash"),
               QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
{
}

XdgTrash::XdgTrash(QString root, QStringList applicationFolders)
    : m_root(std::move(root)), m_applicationFolders(std::move(applicationFolders))
{
}

std::optional<QStringList> XdgTrash::namesIn(const QString &folder, QString *error) const
{
    const std::filesystem::path path = fsPath(m_root + QLatin1Char('/') + folder);
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, code);
    // Only a folder that is not there is empty; one that cannot be looked at is a failure.
    if (status.type() == std::filesystem::file_type::not_found)
        return QStringList();
    // A linked folder would lead the deletions out of the trash.
    if (!code && !std::filesystem::is_directory(status))
        code = std::make_error_code(std::errc::not_a_directory);
    QStringList names;
    std::filesystem::directory_iterator it;
    if (!code)
        it = std::filesystem::directory_iterator(path, code);
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code))
        names << QFile::decodeName(QByteArray::fromStdString(it->path().filename().string()));
    if (code) {
        if (error)
            *error = QStringLiteral("The folder “%1” of the trash couldn’t be read: %2.").arg(folder, describe(code));
        return std::nullopt;
    }
    names.sort();
    return names;
}

std::optional<QStringList> XdgTrash::entries(QString *error) const
{
    const std::optional<QStringList> files = namesIn(filesFolder, error);
    if (!files)
        return std::nullopt;
    const std::optional<QStringList> records = namesIn(infoFolder, error);
    if (!records)
        return std::nullopt;

    QStringList result;
    QStringList leftRecords = *records;
    for (const QString &name : *files) {
        result << filesFolder + QLatin1Char('/') + name;
        // A record goes only after its file, so a file that stays keeps it.
        if (leftRecords.removeOne(name + recordSuffix))
            result << infoFolder + QLatin1Char('/') + name + recordSuffix;
    }
    for (const QString &record : std::as_const(leftRecords))
        result << infoFolder + QLatin1Char('/') + record;
    return result;
}

bool XdgTrash::remove(const QString &entry, QString *error)
{
    if (!isEntryPath(entry)) {
        if (error)
            *error = QStringLiteral("“%1” is not an item of the trash.").arg(entry);
        return false;
    }
    std::error_code code;
    std::filesystem::path path = fsPath(m_root + QLatin1Char('/') + entry);
    if (std::filesystem::symlink_status(path, code).type() == std::filesystem::file_type::not_found)
        path = stored(entry.section(QLatin1Char('/'), 0, 0), entry.section(QLatin1Char('/'), 1), code);
    // remove_all deletes a link itself and never descends through one.
    if (!code)
        std::filesystem::remove_all(path, code);
    if (code) {
        if (error)
            *error = QStringLiteral("“%1” couldn’t be removed: %2.").arg(entry.section(QLatin1Char('/'), 1), describe(code));
        return false;
    }
    return true;
}

std::filesystem::path XdgTrash::stored(const QString &folder, const QString &name, std::error_code &code) const
{
    // A name in another encoding than the system's does not survive being read
    // as text: find the file whose name reads as `name`.
    code.clear();
    std::filesystem::directory_iterator it(fsPath(m_root + QLatin1Char('/') + folder), code);
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        if (QFile::decodeName(QByteArray::fromStdString(it->path().filename().string())) == name)
            return it->path();
    }
    if (!code)
        code = std::make_error_code(std::errc::no_such_file_or_directory);
    return {};
}

bool XdgTrash::create(QString *error)
{
    const std::filesystem::path root = fsPath(m_root);
    std::error_code code;
    std::filesystem::create_directories(root.parent_path(), code);
    for (const std::filesystem::path &folder : { root, root / fsPath(filesFolder), root / fsPath(infoFolder) }) {
        if (code)
            break;
        // Only folders made here get the trash's own permissions; existing ones stay as they are.
        if (std::filesystem::create_directory(folder, code))
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, code);
    }
    if (code && error)
        *error = QStringLiteral("The trash couldn’t be made: %1.").arg(describe(code));
    return !code;
}

QUrl XdgTrash::url() const
{
    if (hasTrashUrlHandler())
        return QUrl(QStringLiteral("trash:///"));
    return QUrl::fromLocalFile(m_root + QLatin1Char('/') + filesFolder);
}

bool XdgTrash::hasTrashUrlHandler() const
{
    // The desktop's MIME caches list every application that declares a scheme.
    for (const QString &folder : m_applicationFolders) {
        QFile cache(folder + QStringLiteral("/mimeinfo.cache"));
        if (!cache.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!cache.atEnd()) {
            if (cache.readLine().startsWith("x-scheme-handler/trash="))
                return true;
        }
    }
    return false;
}
