/*
 * Gives NullWorkspace the members that still do something: URLs and file icons go through Qt's own
 * services, and opening an application reports an error.
 */
#include "platform/desktop/Workspace.h"

#include <QDesktopServices>
#include <QFileIconProvider>
#include <QFileInfo>

void NullWorkspace::openApplication(const QString &, Completion completion)
{
    if (completion)
        completion(QStringLiteral("No application can be opened here."));
}

bool NullWorkspace::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QIcon NullWorkspace::iconForFile(const QString &path) const
{
    return QFileIconProvider().icon(QFileInfo(path));
}
