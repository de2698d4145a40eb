#pragma once

#include <QStandardPaths>
#include <QString>

#include <functional>

// A standard folder the add-folder sheet adds with one click.
struct PredefinedFolder {
    QString name;
    QString path;
    QString color;
    QString icon;

    using Locate = std::function<QString(QStandardPaths::StandardLocation)>;

    // Documents, Downloads and Desktop, each where the desktop says it is. A
    // folder the desktop does not name (no path, or the home folder itself,
    // as a disabled user folder reads) is left out.
    static QList<PredefinedFolder> standard(const Locate &locate, const QString &homePath);
    // The user's own.
    static QList<PredefinedFolder> standard();
};
