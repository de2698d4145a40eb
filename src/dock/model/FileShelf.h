#pragma once

#include "dock/model/DockShelf.h"
#include "platform/settings/Setting.h"

// The dock's file shelf: files dropped on one dock view, held by URL for the
// life of that view. "CustomDockTemporaryFilesCount" counts the entries for
// the window layout; it is one value for every dock window.
class FileShelf : public DockShelf {
    Q_OBJECT
public:
    static constexpr int shownFilesLimit = 3;

    explicit FileShelf(UserDefaults &defaults, QObject *parent = nullptr);

    const QList<QUrl> &temporaryFileList() const { return m_temporaryFileList; }
    // The entries the dock shows: the first three.
    QList<QUrl> shownFiles() const;

    // Whether a drag carries anything the shelf takes.
    static bool acceptsDrop(const QMimeData *data);
    bool takesDrop(const QMimeData *data) const override { return acceptsDrop(data); }
    // Puts every file of the drop on the shelf, in the drop's order.
    void handleFileDrop(const QMimeData *data) override;

    // Ignored once the shelf is full: three counted, or three in this view's own list.
    void addFileToShelf(const QUrl &url);
    // Takes off the first entry equal to `url`.
    void removeFileFromShelf(const QUrl &url) override;
    // Sets the shared count to this shelf's length.
    void syncTemporaryFilesCount();

    QList<QUrl> files() const override { return m_temporaryFileList; }
    // The count is set again: another view's shelf may have changed it.
    void viewShown() override { syncTemporaryFilesCount(); }

private:
    Setting<qint64> m_temporaryFilesCount;
    QList<QUrl> m_temporaryFileList;
};
