/*
 * Turns one application item and a set of service references into the icon's right-click entries,
 * and carries out what those entries do. entries() reads the pinned list and the workspace once,
 * to choose the checkmark and the Hide/Unhide title. Each action captures a shared copy of this
 * object, and the action methods look up the pinned entry or the running application again when
 * clicked. Services holds references, so the managers and the workspace must outlive every menu
 * built from the entries.
 */
#include "dock/menus/DockContextMenuContent.h"

#include "items/DockApplications.h"
#include "items/ExcludedAppsManager.h"
#include "items/IncludedAppsManager.h"
#include "items/QuickActions.h"
#include "platform/desktop/Workspace.h"

DockContextMenuContent::DockContextMenuContent(AppInfo app, Services services)
    : m_app(std::move(app)), m_services(std::move(services))
{
}

DockMenuEntries DockContextMenuContent::quickActionEntries(
    const QString &appName, const std::function<void(const QuickAction &action)> &perform)
{
    DockMenuEntries entries;
    // One button per quick action, in the order quickActions() returns them; the action is copied
    // into the lambda so it stays usable after this list is gone.
    for (const QuickAction &action : quickActions(appName))
        entries << DockMenuEntry::button(action.title, [action, perform] {
            // With an empty `perform` the button does nothing instead of calling an empty
            // std::function.
            if (perform)
                perform(action);
        });
    return entries;
}

DockMenuEntries DockContextMenuContent::entries() const
{
    // The actions work on a copy, so the menu may outlive this object.
    const auto content = std::make_shared<DockContextMenuContent>(*this);
    // Read once, so the title reflects the state when the menu is built; an application that is
    // not running gets "Hide".
    const std::optional<RunningApplication> running = runningMatch();
    const bool hidden = running && running->hidden;

    DockMenuEntries entries{
        DockMenuEntry::separator(),
        DockMenuEntry::button(QStringLiteral("Remove from Dock"), [content] { content->removeFromDock(); }),
        DockMenuEntry::button(QStringLiteral("Keep in Dock"), [content] { content->toggleKeepInDock(); },
                              pinnedEntry() ? QStringLiteral("checkmark") : QString()),
        DockMenuEntry::separator(),
        DockMenuEntry::button(QStringLiteral("Reveal in Finder"),
                              [reveal = m_services.revealAppInFinder, name = m_app.name] {
                                  if (reveal)
                                      reveal(name);
                              }),
        DockMenuEntry::separator(),
        DockMenuEntry::button(hidden ? QStringLiteral("Unhide") : QStringLiteral("Hide"),
                              [content] { content->toggleAppHidden(); }),
        DockMenuEntry::button(QStringLiteral("Quit"), [content] { content->quitRunningApp(); }),
        DockMenuEntry::separator(),
    };
    // Without this service no quick-action entries are added.
    if (m_services.quickActions)
        entries << m_services.quickActions(m_app);
    entries << DockMenuEntry::separator()
            << DockMenuEntry::button(QStringLiteral("Vantrel Preferences..."),
                                     [open = m_services.openAppWindow] {
                                         if (open)
                                             open();
                                     });
    return entries;
}

void DockContextMenuContent::removeFromDock()
{
    // Unpins only if pinned, but records the name as excluded either way.
    if (const std::optional<MyIncludedApps> pinned = pinnedEntry())
        m_services.included.removeIncludedApp(pinned->id);
    m_services.excluded.addExcludedApp(m_app.name);
}

void DockContextMenuContent::toggleKeepInDock()
{
    // Same lookup that chose the checkmark in entries(): a pinned entry is removed by its id,
    // otherwise a new entry is added by name.
    if (const std::optional<MyIncludedApps> pinned = pinnedEntry())
        m_services.included.removeIncludedApp(pinned->id);
    else
        m_services.included.addIncludedApp(m_app.name);
}

void DockContextMenuContent::toggleAppHidden()
{
    const std::optional<RunningApplication> running = runningMatch();
    // The application may have quit between building the menu and the click; then nothing happens.
    if (!running)
        return;
    // Decides from the current hidden flag, not from the title that was shown.
    if (running->hidden)
        m_services.workspace.unhide(*running);
    else
        m_services.workspace.hide(*running);
}

void DockContextMenuContent::quitRunningApp()
{
    if (const std::optional<RunningApplication> running = runningMatch())
        m_services.workspace.terminate(*running);
}

std::optional<MyIncludedApps> DockContextMenuContent::pinnedEntry() const
{
    // With several entries of the same name only the first is found, so each click removes one of
    // them.
    for (const MyIncludedApps &entry : m_services.included.includedApps()) {
        if (entry.name == m_app.name)
            return entry;
    }
    return std::nullopt;
}

std::optional<RunningApplication> DockContextMenuContent::runningMatch() const
{
    // Takes a new workspace snapshot on every call.
    return runningAppMatchingAppInfo(m_services.workspace.runningApplications(), m_app);
}
