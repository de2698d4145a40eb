/*
 * Opens a URL with the desktop's own tools. An invalid URL is refused, and xdg-open is used
 * whenever it is found. Without xdg-open, trash and local-folder URLs go to the file manager over
 * D-Bus, and anything else goes to gio. The D-Bus request runs asynchronously, and if it fails the
 * same URL is passed to gio.
 */
#include "platform/desktop/DesktopOpener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <iostream>

DesktopOpener::DesktopOpener(QString busName, QStringList searchPath, QObject *parent)
    : QObject(parent)
    , m_busName(std::move(busName))
    , m_searchPath(std::move(searchPath))
{
}

std::optional<QString> DesktopOpener::tool(const QString &name) const
{
    const QString path = QStandardPaths::findExecutable(name, m_searchPath);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

bool DesktopOpener::open(const QUrl &url)
{
    if (!url.isValid()) {
        std::cout << "Could not open " << url.toString().toStdString() << ": not a valid address" << std::endl;
        return false;
    }
    if (const std::optional<QString> xdgOpen = tool(QStringLiteral("xdg-open")))
        return QProcess::startDetached(*xdgOpen, { url.toString(QUrl::FullyEncoded) });
    const bool folder = url.scheme() == QLatin1String("trash")
        || (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir());
    if (folder) {
        showFolder(url);
        // Counts as opened once the request is sent, since the file manager's reply comes later.
        return true;
    }
    return openWithGio(url);
}

bool DesktopOpener::openWithGio(const QUrl &url)
{
    const std::optional<QString> gio = tool(QStringLiteral("gio"));
    if (!gio || !QProcess::startDetached(*gio, { QStringLiteral("open"), url.toString(QUrl::FullyEncoded) })) {
        std::cout << "Could not open " << url.toString().toStdString() << ": neither xdg-open nor gio is installed"
                  << std::endl;
        return false;
    }
    return true;
}

// The file manager answers later; where none does, gio opens the folder.
void DesktopOpener::showFolder(const QUrl &url)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowFolders"));
    // ShowFolders takes a list of URIs and a startup id, which is left empty here.
    call << QStringList { url.toString(QUrl::FullyEncoded) } << QString();
    QDBusConnection bus = m_busName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(m_busName);
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, url] {
        if (watcher->isError())
            openWithGio(url);
        // deleteLater is used because the watcher is still emitting its own signal.
        watcher->deleteLater();
    });
}
