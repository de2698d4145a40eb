#pragma once

#include "platform/settings/Setting.h"

#include <QList>
#include <QObject>
#include <QUrl>

class QMimeData;

// The dock's file shelf: files dropped on one dock view, held by URL for the
// life of that view. "CustomDockTemporaryFilesCount" counts the entries for
// the window layout; it is one value for every dock window.
class FileShelf : public QObject {
    Q_OBJECT
public:
    static constexpr int shownFilesLimit = 3;

    explicit FileShelf(UserDefaults &defaults = Platform::defaults(), QObject *parent = nullptr);

    const QList<QUrl> &temporaryFileList() const { return m_temporaryFileList; }
    // The entries the dock shows: the first three.
    QList<QUrl> shownFiles() const;

    // Whether a drag carries anything the shelf takes.
    static bool acceptsDrop(const QMimeData *data);
    // Puts every file of the drop on the shelf, in the drop's order.
    void handleFileDrop(const QMimeData *data);

    // Ignored once the shelf is full: three counted, or three in this view's own list.
    void addFileToShelf(const QUrl &url);
    // Takes off the first entry equal to `url`.
    void removeFileFromShelf(const QUrl &url);
    // Sets the shared count to this shelf's length; run when its dock view is shown.
    void syncTemporaryFilesCount();

signals:
    void changed();

private:
    Setting<qint64> m_temporaryFilesCount;
    QList<QUrl> m_temporaryFileList;
};
