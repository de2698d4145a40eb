/*
 * Implements the fake workspace's requests by appending one line per request to `log`. launch
 * succeeds only for identifiers listed in `installed`, openApplication hands `openError` to its
 * completion, and the other actions return true. The setters replace the state and emit
 * applicationsChanged, and app() builds an application for a test.
 */
#include "support/FakeWorkspace.h"

#include <QPixmap>

namespace {
QString nameOf(const RunningApplication &app)
{
    // An application without a localized name is logged as "<unnamed>".
    return app.localizedName.value_or(QStringLiteral("<unnamed>"));
}
} // namespace

bool FakeWorkspace::launch(const QString &bundleIdentifier)
{
    log << QStringLiteral("launch ") + bundleIdentifier;
    return installed.contains(bundleIdentifier);
}

void FakeWorkspace::openApplication(const QString &path, Completion completion)
{
    log << QStringLiteral("open ") + path;
    // A null completion is skipped; the request is still logged.
    if (completion)
        completion(openError);
}

bool FakeWorkspace::activate(const RunningApplication &app)
{
    log << QStringLiteral("activate ") + nameOf(app);
    return true;
}

bool FakeWorkspace::hide(const RunningApplication &app)
{
    log << QStringLiteral("hide ") + nameOf(app);
    return true;
}

bool FakeWorkspace::unhide(const RunningApplication &app)
{
    log << QStringLiteral("unhide ") + nameOf(app);
    return true;
}

bool FakeWorkspace::terminate(const RunningApplication &app)
{
    log << QStringLiteral("terminate ") + nameOf(app);
    return true;
}

bool FakeWorkspace::openUrl(const QUrl &url)
{
    log << QStringLiteral("openUrl ") + url.toString();
    return true;
}

void FakeWorkspace::revealInFileManager(const QStringList &paths)
{
    log << QStringLiteral("reveal ") + paths.join(QLatin1Char(' '));
}

QIcon FakeWorkspace::iconForFile(const QString &path) const
{
    return fileIcons.value(path);
}

void FakeWorkspace::setApps(QList<RunningApplication> running)
{
    apps = std::move(running);
    emit applicationsChanged();
}

void FakeWorkspace::setFrontmost(std::optional<RunningApplication> app)
{
    frontmost = std::move(app);
    emit applicationsChanged();
}

RunningApplication FakeWorkspace::app(const QString &name, const QString &bundleIdentifier,
                                      const QString &bundlePath)
{
    RunningApplication app;
    app.localizedName = name;
    // An empty identifier or path leaves the optional unset rather than holding an empty string.
    if (!bundleIdentifier.isEmpty())
        app.bundleIdentifier = bundleIdentifier;
    if (!bundlePath.isEmpty())
        app.bundlePath = bundlePath;
    // A filled pixmap gives the icon real content, so it is not a null QIcon.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    app.icon = QIcon(pixmap);
    return app;
}
