/*
 * Changes the Dock's persistent-apps list by shell, checking each change by reading the list back.
 * runUntil runs a step, reads persistent-apps and stops when the check accepts the output,
 * switching to the retry step after the first attempt; it gives up silently after `attempts`
 * tries.
 */
#include "native/DockTileTasks.h"

#include "native/DockCommandLine.h"
#include "platform/system/ShellRunner.h"

#include <QRegularExpression>

#include <functional>

namespace {

constexpr int attempts = 5;

const QString restart = QStringLiteral("killall Dock");
const QString readBack = DockCommandLine::readCommand(QStringLiteral("persistent-apps"));

QString write(const char *command)
{
    // The ";" lets the restart run even when the write fails.
    return QLatin1String(command) + QStringLiteral(";\n") + restart;
}

void runUntil(ShellRunner &runner, const QString &firstWrite, const QString &retry,
              const std::function<bool(const QString &)> &succeeded)
{
    QString step = firstWrite;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        runner.runShellCommand(step, DockCommandLine::writeTimeout);
        const ShellResult result = runner.runShellCommand(readBack, DockCommandLine::readTimeout);
        if (result.succeeded() && succeeded(result.output))
            return;
        step = retry;
    }
}

void addSpacer(ShellRunner &runner, const char *append, const char *tileType)
{
    const QString entry = QStringLiteral("\"tile-type\" = \"%1\";").arg(QLatin1String(tileType));
    // Success is the printed entry, such as "tile-type" = "spacer-tile";, appearing anywhere in
    // the list, so a spacer already pinned also passes.
    runUntil(runner, write(append), restart, [&](const QString &output) { return output.contains(entry); });
}

} // namespace

void removeAllDockApps(ShellRunner &runner)
{
    const QString empty = write("defaults write com.apple.dock persistent-apps -array");
    // The empty array may be printed over two lines.
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    // Removing all whitespace turns a list printed as "(" and ")" on two lines into "()", the only
    // output accepted as empty.
    runUntil(runner, empty, empty, [](QString output) { return output.remove(whiteSpace) == u"()"; });
}

void addDockSpacer(ShellRunner &runner)
{
    addSpacer(runner, R"(defaults write com.apple.dock persistent-apps -array-add '{"tile-type"="spacer-tile";}')",
              "spacer-tile");
}

void addSmallDockSpacer(ShellRunner &runner)
{
    addSpacer(runner,
              R"(defaults write com.apple.dock persistent-apps -array-add '{"tile-type"="small-spacer-tile";}')",
              "small-spacer-tile");
}
