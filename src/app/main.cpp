#include "app/VantrelApp.h"
#include "custom_contents/ContentServices.h"
#include "custom_contents/Custom_ContentSettings.h"
#include "custom_settings/CustomPanePages.h"
#include "dock/model/DockItemFeed.h"
#include "dock/model/DockSettingsWatcher.h"
#include "dock/model/FileShelf.h"
#include "dock/model/TrashCan.h"
#include "dock/overlay/FloatingOverlayManager.h"
#include "dock/view/DockAccessible.h"
#include "dock/view/DockItemViews.h"
#include "dock/view/DockPartViews.h"
#include "items/APIManager.h"
#include "items/AppIconCache.h"
#include "items/DockApplications.h"
#include "items/DockBadge.h"
#include "items/DockItemActions.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "items/QuickActions.h"
#include "items/SettingsKeys.h"
#include "kit/controls/FocusRing.h"
#include "kit/pages/KitAccessibility.h"
#include "kit/pages/PaneServices.h"
#include "kit/popovers/PopoverState.h"
#include "main_window/AppIcon.h"
#include "platform/desktop/Accessibility.h"
#include "platform/desktop/ActivationPolicy.h"
#include "platform/desktop/GlobalEventMonitor.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/desktop/Workspace.h"
#include "platform/session/SessionChoice.h"
#include "platform/session/WindowSystemBackends.h"
#include "platform/settings/UserDefaults.h"
#include "platform/sound/Beep.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/system/HostLookup.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/ScriptRunner.h"
#include "platform/system/ShellRunner.h"
#include "platform/system/SingleInstance.h"
#include "platform/system/TerminationSignals.h"
#include "platform/time/Scheduler.h"
#include "platform/xdg/ApplicationIcon.h"
#include "platform/xdg/LoginItemService.h"
#include "platform/xdg/XdgTrash.h"
#include "themes/CommunityDockRequest.h"
#include "themes/Custom_CommunityDocksView.h"
#include "themes/ThemeInstaller.h"
#include "themes/VantrelScreenshotView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QScopeGuard>
#include <QThreadPool>

#include <iostream>
#include <optional>

namespace {

// The program's own URL among the arguments (a desktop entry passes it), else "Vantrel://App".
QUrl startUrl(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QUrl url(QString::fromLocal8Bit(argv[i]), QUrl::StrictMode);
        if (url.isValid() && url.scheme() == QLatin1String("vantrel"))
            return url;
    }
    return QUrl(QStringLiteral("Vantrel://App"));
}

// Answers --help and --version and exits, on a core application only: they
// need no display, and no running copy is told of them.
void answerInformationOptions(int argc, char *argv[])
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Restyles the dock, or draws a dock of its own."));
    // Qt's own options, such as -platform, are single-dash words: never read as -p -l -a ….
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("A vantrel:// link to open."),
                           QStringLiteral("[url]"));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Unknown options are Qt's, for the application built later.
    parser.parse(arguments);
    // --help-all, which addHelpOption() lists too, answers as --help does.
    if (!parser.isSet(help) && !parser.isSet(QStringLiteral("help-all")) && !parser.isSet(version))
        return;

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    if (parser.isSet(version))
        parser.showVersion();
    parser.showHelp();
}

} // namespace

int main(int argc, char *argv[])
{
    answerInformationOptions(argc, argv);
    // A second start hands its URL to the running program before it builds an
    // application of its own, which a hand-off has no use for.
    const QUrl url = startUrl(argc, argv);
    if (SingleInstance().handToRunning(url))
        return 0;
    const WindowSystem::SessionChoice session = WindowSystem::chooseSession(argc, argv);
    if (session.missing) {
        std::cerr << qPrintable(*session.missing) << std::endl;
        return 1;
    }
    if (session.limits)
        std::cerr << qPrintable(*session.limits) << std::endl;
    WindowSystem::applySession(session);
    WindowSystem::prepare();
    QApplication app(argc, argv);
    // Chosen once, for everything that follows; they outlive the services, which may use them to the end.
    WindowSystemBackends windowSystem = WindowSystemBackends::forSession();
    // The desktop's services, handed to what uses them. The quick actions' runner joins the session bus at the
    // first quick action.
    XdgTrash trashFolder;
    const std::unique_ptr<Accessibility> accessibility = Accessibility::createDesktop();
    const std::unique_ptr<SoundPlayer> sounds = SoundPlayer::createDesktop();
    std::unique_ptr<ScriptRunner> scripts;
    const std::unique_ptr<ShellRunner> shell = ShellRunner::createDesktop();
    SystemBeep beep;
    AutostartLoginItemService loginItems;
    DesktopApplicationIcon applicationIcon;
    NotificationCenter notifications;
    QtScheduler scheduler;
    SystemHostLookup hostLookup;
    // A logout or `kill` quits as the menu does: what waits to be saved is saved.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &app, &QCoreApplication::quit);
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    // Closing the last window leaves the status item and the dock running.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window shows where the keyboard is, and tells a screen reader
    // what its painted controls and the dock's items are.
    FocusRing::install();
    KitAccessibility::install();
    DockAccessible::install();

    SingleInstance instance;
    if (!instance.claim(url, scheduler))
        return 0;
    // A start that comes while the program winds down runs itself, not waiting on this one.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &instance, &SingleInstance::stopListening);
    // A launch-at-login entry of an older version is brought up to date.
    loginItems.renewEntry();

    // The settings, read only once this start is the one that runs, so that a second start
    // hands off without loading them.
    UserDefaults defaults;
    // Work handed to other threads (a shell command, reading the Dock's preferences) uses
    // the services too: it ends before any of them goes.
    const auto otherThreads = qScopeGuard([] { QThreadPool::globalInstance()->waitForDone(); });
    // The icon chosen in the app settings, else the program's own.
    const QString chosenIcon = AppIcons::artworkPath(Setting<QString>(Keys::selectedAppIcon, defaults).value());
    QApplication::setWindowIcon(QIcon(chosenIcon.isEmpty() ? QStringLiteral(":/icons/AppIcon.svg") : chosenIcon));

    QtScreens screens;
    PointerDevice &pointer = *windowSystem.pointer;
    Workspace &workspace = *windowSystem.workspace;
    GlobalEventMonitor events(pointer, scheduler);
    // The item stores and icons, which the dock, its menus and the contents page share.
    AppIconCache icons(workspace);
    IncludedAppsManager included(defaults, workspace, icons, QDir::homePath());
    ExcludedAppsManager excluded(defaults);
    FolderManager folders(defaults);
    // What every part of the dock follows of the settings, watched once.
    DockSettingsWatcher dockSettings(defaults);
    const DockSources sources{workspace, included, excluded, icons, defaults};
    // One feed of the dock's items for every window, however many displays show it.
    DockItemFeed items(sources, folders, dockSettings, &scheduler);
    FloatingOverlayManager hoverLabels(scheduler);
    const DockItemServices itemActions = DockItemServices::desktop(workspace, included, *windowSystem.modifierKeys);
    const DockBadgeServices badges{*accessibility};
    DockViewServices dockServices;
    dockServices.defaults = &defaults;
    dockServices.settingsWatcher = &dockSettings;
    dockServices.scheduler = &scheduler;
    dockServices.workspace = &workspace;
    dockServices.included = &included;
    dockServices.excluded = &excluded;
    dockServices.folders = &folders;
    dockServices.icons = &icons;
    dockServices.openItem = [itemActions](const AppInfo &item) { openDockItem(item, itemActions); };
    dockServices.revealAppInFinder = [itemActions](const QString &name) { revealAppInFinder(name, itemActions); };
    dockServices.performQuickAction = [&scripts, &workspace](const QuickAction &action) {
        if (!scripts)
            scripts = ScriptRunner::createDesktop();
        performQuickAction(action, QuickActionServices{*scripts, workspace});
    };
    dockServices.sounds = sounds.get();
    dockServices.overlay = &hoverLabels;
    dockServices.windowPictures = windowSystem.windowPictures.get();
    dockServices.badgeCount = [badges](const QString &path) { return dockBadgeCount(path, badges); };
    dockServices.badgeCountSettled = [badges](const QString &path) { return dockBadgeCountSettled(path, badges); };
    TrashCan trash(trashFolder, workspace, beep);
    const DockViewMakers views{[&trash] { return std::make_unique<DockItemViews>(&openAppWindow, trash); },
                               [&defaults] {
                                   return std::make_unique<DockPartViews>(
                                       DockPartViews::Actions{&openAppWindow, [] { QCoreApplication::quit(); }},
                                       defaults);
                               }};
    // Every desktop this program runs on can host the custom dock.
    constexpr bool customDockSupported = true;
    DockEnvironment dock{defaults,
                         notifications,
                         scheduler,
                         screens,
                         pointer,
                         events,
                         *windowSystem.windowList,
                         *accessibility,
                         {},
                         customDockSupported,
                         QApplication::applicationPid()};
    dock.items = &items;
    dock.views = views;
    dock.viewServices = dockServices;
    dock.shelves = [&defaults] { return std::make_unique<FileShelf>(defaults); };
    dock.floatingWindow = windowSystem.floatingWindow.get();
    dock.blurBehind = windowSystem.blurBehind.get();
    dock.revealStrips = windowSystem.revealStrips;
    // The main window's dropdowns, those of the components sheet and that of the add-folder sheet.
    PopoverState popover(scheduler);
    PopoverState componentPopover(scheduler);
    PopoverState folderPopover(scheduler);
    PaneServices panes;
    panes.defaults = &defaults;
    panes.notifications = &notifications;
    panes.scheduler = &scheduler;
    panes.beep = &beep;
    panes.workspace = &workspace;
    panes.shell = shell.get();
    panes.loginItems = &loginItems;
    panes.applicationIcon = &applicationIcon;
    panes.popover = &popover;
    panes.componentPopover = &componentPopover;
    panes.customDockSupported = dock.customDockSupported;
    APIManager api(defaults, scheduler, hostLookup);
    panes.api = &api;
    panes.windowPictures = windowSystem.windowPictures.get();
    ThemeInstaller themes(defaults, notifications, scheduler, hostLookup);
    CommunityDockRequest submissions(scheduler, hostLookup);
    CustomPanePages pages;
    const ContentServices contents
        = ContentServices::program(panes, workspace, included, excluded, folders, folderPopover);
    pages.dockContent = [contents](QWidget *parent) { return new Custom_ContentSettings(contents, parent); };
    pages.communityDocks = [views, cover = VantrelScreenshotView::coverServices(dockServices),
                            supported = panes.customDockSupported, &submissions](QWidget *parent) {
        return new Custom_CommunityDocksView(cover, views, supported, submissions, parent);
    };
    pages.installCommunityDock = [&themes](const QString &themeID) { themes.installCommunityDock(themeID); };
    CustomPanePages::setRegistered(std::move(pages));
    VantrelApp vantrel(dock, panes, themes, ActivationPolicy::shared(), workspace);
    QObject::connect(&instance, &SingleInstance::urlReceived, &vantrel, &VantrelApp::handleUrl);
    vantrel.launch();
    return app.exec();
}
