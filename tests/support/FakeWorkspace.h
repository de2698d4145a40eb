#pragma once

#include "platform/desktop/Workspace.h"

#include <QHash>
#include <QStringList>

// A workspace a test fills with applications; every request is logged as a
// line such as "launch com.example.App" for the test to read back.
class FakeWorkspace : public Workspace {
    Q_OBJECT
public:
    QList<RunningApplication> apps;
    std::optional<RunningApplication> frontmost;
    QStringList log;
    // Bundle identifiers launch() knows.
    QStringList installed;
    // What openApplication() reports to its completion.
    QString openError;
    QHash<QString, QIcon> fileIcons;

    QList<RunningApplication> runningApplications() const override { return apps; }
    std::optional<RunningApplication> frontmostApplication() const override { return frontmost; }
    QList<InstalledApplication> installedApplications() const override { return {}; }
    bool launch(const QString &bundleIdentifier) override;
    void openApplication(const QString &path, Completion completion) override;
    bool activate(const RunningApplication &app) override;
    bool hide(const RunningApplication &app) override;
    bool unhide(const RunningApplication &app) override;
    bool terminate(const RunningApplication &app) override;
    bool openUrl(const QUrl &url) override;
    void revealInFileManager(const QStringList &paths) override;
    QIcon iconForFile(const QString &path) const override;

    // Changes the applications or the frontmost one and tells, as a desktop's workspace does.
    void setApps(QList<RunningApplication> running);
    void setFrontmost(std::optional<RunningApplication> app);

    // A regular application with a stable icon of its own.
    static RunningApplication app(const QString &name, const QString &bundleIdentifier = {},
                                  const QString &bundlePath = {});
};
