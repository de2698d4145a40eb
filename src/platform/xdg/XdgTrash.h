#pragma once

#include "platform/xdg/TrashFolder.h"

#include <filesystem>
#include <system_error>

// The freedesktop.org trash of the home volume: removed files in "files/",
// one ".trashinfo" record per file in "info/". Entries are paths relative to
// the trash folder; nothing outside it is ever touched.
class XdgTrash : public TrashFolder {
public:
    // The user's trash, "Trash" in the XDG data folder.
    XdgTrash();
    explicit XdgTrash(QString root, QStringList applicationFolders = {});

    // Each file of "files/" followed by its record, then records left without a
    // file. A trash that was never used is empty.
    std::optional<QStringList> entries(QString *error) const override;
    bool remove(const QString &entry, QString *error) override;
    // "trash:///" where an installed application handles it, else the "files/" folder.
    QUrl url() const override;
    // The trash folder with "files/" and "info/", each readable by the user only.
    bool create(QString *error) override;

    const QString &root() const { return m_root; }

private:
    std::optional<QStringList> namesIn(const QString &folder, QString *error) const;
    bool hasTrashUrlHandler() const;
    // The file of `folder` whose name reads as `name`.
    std::filesystem::path stored(const QString &folder, const QString &name, std::error_code &code) const;

    QString m_root;
    QStringList m_applicationFolders;
};
