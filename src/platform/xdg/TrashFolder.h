#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The user's trash, emptied one entry at a time.
class TrashFolder {
public:
    virtual ~TrashFolder() = default;

    // The entries in the order they are to be deleted, hidden ones included;
    // nothing, with `error` set, when the trash cannot be read.
    virtual std::optional<QStringList> entries(QString *error) const = 0;
    // Deletes one entry of entries(): a folder with everything in it, a link
    // but never what it points to.
    virtual bool remove(const QString &entry, QString *error) = 0;
    // What opening the trash shows the user.
    virtual QUrl url() const = 0;
    // Makes the trash's folders where they are missing, so that opening it
    // shows an empty trash; false, with `error` set, when they cannot be made.
    virtual bool create(QString *error)
    {
        Q_UNUSED(error);
        return true;
    }
};
