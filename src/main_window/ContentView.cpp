/*
 * Lays out the main window's content: a sidebar beside a card that holds the pane, with a banner
 * layer and a popover host created afterwards so they sit above both. Tab selection is two-way:
 * sidebar requests go through the setters, and their change signals drive the sidebar. The pane is
 * rebuilt only when the stored "AppFocus" value switches between native and custom. Each
 * non-spontaneous show presents the banner, hides it 5 s later, and posts an update check whose
 * reply can switch the banner card and decides what tapping it does. Setting and tab changes are
 * forwarded to the banner, so its picture of the window stays current while it moves.
 */
#include "main_window/ContentView.h"

#include "custom_settings/CustomDockView.h"
#include "items/APIManager.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "items/ProductSite.h"
#include "items/SettingsKeys.h"
#include "kit/popovers/PopoverHost.h"
#include "kit/popovers/PopoverState.h"
#include "main_window/AppVersion.h"
#include "main_window/BannerLayer.h"
#include "main_window/FeedbackFormView.h"
#include "main_window/PaneCard.h"
#include "main_window/ResponseText.h"
#include "main_window/Sidebar.h"
#include "native/DockSettings.h"
#include "native/NativeDockView.h"
#include "platform/desktop/Workspace.h"
#include "platform/look/Palette.h"
#include "platform/settings/KeyNotifier.h"
#include "platform/settings/UserDefaults.h"
#include "platform/sound/Beep.h"
#include "platform/time/Scheduler.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

#include <iostream>

namespace {

using namespace std::chrono_literals;

constexpr auto bannerShownFor = 5000ms;
// Only a reply text exactly equal to this switches the banner to the update card.
const QString updateAvailable = QStringLiteral("UpdateAvailable");

// The program's settings that the panes draw.
QStringList paneKeys()
{
    // These are every custom-dock key name plus the storage keys of the three app and folder
    // managers. A change to any of them refreshes the card's part of the banner's picture.
    QStringList keys;
    for (const Keys::KeyInfo &key : Keys::customDockKeys())
        keys.append(key.name);
    keys << IncludedAppsManager::storageKey << ExcludedAppsManager::storageKey << FolderManager::storageKey;
    return keys;
}

} // namespace

ContentView::ContentView(const PaneServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_appFocus(Keys::appFocus, *services.defaults)
    , m_settings(new DockSettings(*services.shell, this))
    , m_sidebar(new Sidebar(services, m_selectedTab, m_selectedCustomTab))
    , m_card(new PaneCard)
{
    setMinimumSize(850, 600);

    auto *paneColumn = new QVBoxLayout;
    // There is no left margin, so the card sits against the sidebar; stretch 1 gives the card all
    // the width the sidebar leaves.
    paneColumn->setContentsMargins(0, 16, 16, 16);
    paneColumn->addWidget(m_card);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);
    row->addLayout(paneColumn, 1);

    // The setters return early when the tab is unchanged, so the sidebar echoing a change back
    // does not loop.
    connect(m_sidebar, &Sidebar::selectedTabRequested, this, &ContentView::setSelectedTab);
    connect(m_sidebar, &Sidebar::selectedCustomTabRequested, this, &ContentView::setSelectedCustomTab);
    connect(this, &ContentView::selectedTabChanged, m_sidebar, &Sidebar::setSelectedTab);
    connect(this, &ContentView::selectedCustomTabChanged, m_sidebar, &Sidebar::setSelectedCustomTab);
    connect(m_sidebar, &Sidebar::feedbackRequested, this, [this] { setFeedbackSheetPresented(true); });
    connect(m_sidebar, &Sidebar::settingsRequested, this, &ContentView::settingsRequested);

    // showPane is called on every AppFocus change, but it rebuilds only when the kind of pane
    // changes.
    m_appFocus.onChanged(this, [this] { showPane(); });
    showPane();

    // Above the sidebar and the pane, below the dropdowns.
    m_banner = new BannerLayer(this);
    connect(m_banner, &BannerLayer::dismissRequested, this, &ContentView::hideBanner);
    connect(m_banner, &BannerLayer::cardTapped, this, &ContentView::bannerTapped);
    // Being created after the banner, the host is stacked above it, so dropdowns are drawn over
    // the dimmed window.
    m_popoverHost = new PopoverHost(*m_services.popover, this);

    // Changes beneath a moving banner that its picture of the window must show:
    // the pane draws the Dock's preferences and the program's settings; the
    // dock type and the tab change the sidebar and the pane shown.
    const auto paneChanged = [this] { m_banner->refreshBeneath(m_card); };
    const auto sidebarAndPaneChanged = [this] {
        m_banner->refreshBeneath(m_sidebar);
        m_banner->refreshBeneath(m_card);
    };
    // Using the banner as the context object removes these connections when the banner is deleted.
    connect(m_settings, &DockSettings::changed, m_banner, paneChanged);
    const UserDefaults &defaults = *m_services.defaults;
    for (const QString &key : paneKeys())
        connect(defaults.notifier(key), &KeyNotifier::changed, m_banner, paneChanged);
    // The dock type and the setup flag change both the sidebar and the pane shown, so both are
    // refreshed.
    for (const QString &key : { Keys::appFocus.key(), Keys::finishedSetup.key() })
        connect(defaults.notifier(key), &KeyNotifier::changed, m_banner, sidebarAndPaneChanged);
    connect(this, &ContentView::selectedTabChanged, m_banner, sidebarAndPaneChanged);
    connect(this, &ContentView::selectedCustomTabChanged, m_banner, sidebarAndPaneChanged);
}

ContentView::~ContentView()
{
    // The dropdown shown belongs to this window's pages, which are going.
    PopoverState &popover = *m_services.popover;
    // Only a dropdown hosted by this view is closed and emptied; another window's dropdown is left
    // alone.
    if (popover.host() == this) {
        popover.setPresented(false);
        popover.setContent(nullptr);
    }
}

QWidget *ContentView::pane() const
{
    return m_card->pane();
}

void ContentView::showPane()
{
    // Only the exact value "Native" selects the native pane; any other value, including an empty
    // one, selects the custom pane.
    const bool native = m_appFocus() == QLatin1String("Native");
    // A pane of the right kind is kept, so an unrelated AppFocus write does not rebuild it or lose
    // its state.
    if (pane() && (qobject_cast<NativeDockView *>(pane()) != nullptr) == native)
        return;
    // The new pane opens on the tab remembered in m_selectedTab or m_selectedCustomTab.
    if (native)
        m_card->setPane(new NativeDockView(*m_settings, *m_services.defaults, m_selectedTab));
    else
        m_card->setPane(new CustomDockView(*m_settings, m_services, m_selectedCustomTab));
}

void ContentView::setSelectedTab(NativeTab tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    // The tab is remembered even while the custom pane is shown, so a later native pane opens on
    // it.
    if (auto *nativePane = qobject_cast<NativeDockView *>(pane()))
        nativePane->setSelectedTab(tab);
    emit selectedTabChanged(tab);
}

void ContentView::setSelectedCustomTab(CustomTab tab)
{
    if (tab == m_selectedCustomTab)
        return;
    m_selectedCustomTab = tab;
    if (auto *customPane = qobject_cast<CustomDockView *>(pane()))
        customPane->setSelectedTab(tab);
    emit selectedCustomTabChanged(tab);
}

void ContentView::setFeedbackSheetPresented(bool presented)
{
    // A repeat call does nothing. This covers the sheet's finished signal arriving after a call
    // that already set the flag to false.
    if (presented == m_isFeedbackSheetPresented)
        return;
    m_isFeedbackSheetPresented = presented;
    if (presented) {
        auto *sheet = new FeedbackFormView(*m_services.api, *m_services.scheduler, *m_services.beep, this);
        // The sheet deletes itself once closed, and m_feedbackSheet, a QPointer, then reads null.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        connect(sheet, &QDialog::finished, this, [this] { setFeedbackSheetPresented(false); });
        m_feedbackSheet = sheet;
        sheet->open();
    } else if (m_feedbackSheet) {
        m_feedbackSheet->dismiss();
    }
}

FeedbackFormView *ContentView::feedbackSheet() const
{
    return m_feedbackSheet;
}

void ContentView::startBannerAndUpdateCheck()
{
    setShowMenuBarMessage(true);
    // Never cancelled: a banner closed early is hidden once more, to no effect.
    m_services.scheduler->singleShot(bannerShownFor, this, [this] { setShowMenuBarMessage(false); });
    // The update check is posted at the same moment the banner appears, not after it hides.
    checkForUpdates();
}

void ContentView::hideBanner()
{
    setShowMenuBarMessage(false);
}

bool ContentView::showMenuBarMessage() const
{
    // The banner layer holds the presented state; the view keeps no copy of it.
    return m_banner->isPresented();
}

// While the banner is shown, a click beside an open dropdown reaches the
// banner, not the dropdown's clear layer; the dropdown stays drawn above it.
void ContentView::setShowMenuBarMessage(bool shown)
{
    m_banner->setPresented(shown);
    m_popoverHost->setPassesClicksOutsideBox(shown);
}

void ContentView::checkForUpdates()
{
    // `&api` is the callback's context object, and the QPointer lets the reply tell whether the
    // view still exists.
    APIManager &api = *m_services.api;
    // The line is printed even when the window has closed meanwhile; nothing else happens then.
    api.postFormRequest(QStringLiteral("checkForUpdates.php"), { { QStringLiteral("version"), appVersion() } }, &api,
        [view = QPointer<ContentView>(this)](const APIResult &result) {
            std::cout << responseText(result).toStdString() << std::endl;
            if (view)
                view->handleUpdateCheckReply(result);
        });
}

void ContentView::handleUpdateCheckReply(const APIResult &result)
{
    // The text is kept for errors too, so updateResponseMessage() shows what was printed.
    m_updateResponseMessage = responseText(result);
    // On a failed request the banner keeps its community card.
    if (std::holds_alternative<APIError>(result)) {
        m_services.beep->play();
        return;
    }
    if (m_updateResponseMessage == updateAvailable) {
        m_showUpdateAvailableAlert = true;
        m_banner->setBanner(BannerLayer::Banner::update);
    }
}

void ContentView::bannerTapped()
{
    // Without an update found, a tap opens the community docks custom tab, and the sidebar follows
    // through selectedCustomTabChanged.
    if (!m_showUpdateAvailableAlert) {
        setSelectedCustomTab(CustomTab::communityDocks);
        return;
    }
    // An invalid site URL is ignored rather than passed to the workspace.
    if (const QUrl site = ProductSite::home(); site.isValid())
        m_services.workspace->openUrl(site);
}

void ContentView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window brought back from the task bar is not shown anew.
    if (!event->spontaneous())
        startBannerAndUpdateCheck();
}

void ContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The banner is outside the layout, so it is sized by hand here to cover the whole view.
    m_banner->setGeometry(rect());
}

void ContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::color(QStringLiteral("NewBackground")));
}
