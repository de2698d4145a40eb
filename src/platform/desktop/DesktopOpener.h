#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Opens files, folders, the trash and web addresses with the desktop's own
// means: xdg-open where it is installed; else the file manager's D-Bus
// interface for folders and the trash, and `gio open` for the rest or when no
// file manager answers. Tools are started with argument lists, never a shell.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // `busName` names the D-Bus connection the file manager is asked on,
    // empty for the session bus; `searchPath` lists the folders the tools are
    // looked for in, empty for $PATH.
    explicit DesktopOpener(QString busName = {}, QStringList searchPath = {}, QObject *parent = nullptr);

    // False, with a line on standard output, when nothing could be asked to open it.
    bool open(const QUrl &url);

private:
    std::optional<QString> tool(const QString &name) const;
    bool openWithGio(const QUrl &url);
    void showFolder(const QUrl &url);

    QString m_busName;
    QStringList m_searchPath;
};
