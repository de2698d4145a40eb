/*
 * Keeps the local files dropped on one dock view and mirrors the shelf's length into a setting
 * shared by every dock window. Drops pass through fileUrls, each add or removal adjusts the shared
 * count, and both emit changed only when the list really changed.
 */
#include "dock/model/FileShelf.h"

#include "items/SettingsKeys.h"

#include <QMimeData>

namespace {

// A null drag, or one without URLs, gives an empty list, which acceptsDrop reports as refused;
// remote URLs are skipped.
QList<QUrl> fileUrls(const QMimeData *data)
{
    QList<QUrl> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url;
    }
    return files;
}

} // namespace

FileShelf::FileShelf(UserDefaults &defaults, QObject *parent)
    : DockShelf(parent), m_temporaryFilesCount(Keys::customDockTemporaryFilesCount, defaults)
{
}

QList<QUrl> FileShelf::shownFiles() const
{
    return m_temporaryFileList.first(std::min<qsizetype>(m_temporaryFileList.size(), shownFilesLimit));
}

bool FileShelf::acceptsDrop(const QMimeData *data)
{
    return !fileUrls(data).isEmpty();
}

void FileShelf::handleFileDrop(const QMimeData *data)
{
    for (const QUrl &url : fileUrls(data))
        addFileToShelf(url);
}

void FileShelf::addFileToShelf(const QUrl &url)
{
    // The shared count can block a drop even on an empty list: at a count of 3 from another view,
    // nothing is added here.
    if (m_temporaryFilesCount() > shownFilesLimit - 1 || m_temporaryFileList.size() >= shownFilesLimit)
        return;
    m_temporaryFileList.append(url);
    m_temporaryFilesCount.setValue(m_temporaryFilesCount() + 1);
    emit changed();
}

void FileShelf::removeFileFromShelf(const QUrl &url)
{
    if (!m_temporaryFileList.removeOne(url))
        return;
    // The count never goes below zero, even if it was changed elsewhere.
    if (m_temporaryFilesCount() >= 1)
        m_temporaryFilesCount.setValue(m_temporaryFilesCount() - 1);
    emit changed();
}

void FileShelf::syncTemporaryFilesCount()
{
    m_temporaryFilesCount.setValue(m_temporaryFileList.size());
}
