#pragma once

#include "platform/desktop/RunningApplication.h"
#include "platform/xdg/InstalledApplication.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// What the program needs to know about, and do to, other applications and files.
class Workspace : public QObject {
    Q_OBJECT
public:
    // Called with an error text, empty on success.
    using Completion = std::function<void(const QString &error)>;

    virtual QList<RunningApplication> runningApplications() const = 0;
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // The applications the desktop's menus offer, by name.
    virtual QList<InstalledApplication> installedApplications() const = 0;

    // Starts the application with this bundle identifier, or activates it when it
    // already runs. False when no such application is known.
    virtual bool launch(const QString &bundleIdentifier) = 0;
    // Opens the application at a bundle path (activating it when it runs).
    virtual void openApplication(const QString &path, Completion completion) = 0;
    virtual bool activate(const RunningApplication &app) = 0;
    virtual bool hide(const RunningApplication &app) = 0;
    virtual bool unhide(const RunningApplication &app) = 0;
    // Asks the application to quit, as a user closing its windows would.
    virtual bool terminate(const RunningApplication &app) = 0;

    virtual bool openUrl(const QUrl &url) = 0;
    // Shows the files selected in the file manager.
    virtual void revealInFileManager(const QStringList &paths) = 0;
    // The icon the desktop shows for a file, folder or application bundle.
    virtual QIcon iconForFile(const QString &path) const = 0;

signals:
    // The running applications, one of their states (hidden, icon, process)
    // or the frontmost application changed.
    void applicationsChanged();
};

// No other applications: the workspace of a machine without a window system.
class NullWorkspace : public Workspace {
    Q_OBJECT
public:
    QList<RunningApplication> runningApplications() const override { return {}; }
    std::optional<RunningApplication> frontmostApplication() const override { return std::nullopt; }
    QList<InstalledApplication> installedApplications() const override { return {}; }
    bool launch(const QString &) override { return false; }
    void openApplication(const QString &, Completion completion) override;
    bool activate(const RunningApplication &) override { return false; }
    bool hide(const RunningApplication &) override { return false; }
    bool unhide(const RunningApplication &) override { return false; }
    bool terminate(const RunningApplication &) override { return false; }
    bool openUrl(const QUrl &url) override;
    void revealInFileManager(const QStringList &) override {}
    QIcon iconForFile(const QString &path) const override;
};
