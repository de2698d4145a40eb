/*
 * Builds the main window's left column, rebuilds its tab rows whenever the app-focus setting
 * changes, and turns menu picks into signals, setting writes or opened pages. The app-focus
 * setting decides the mode: the value "Native" lists the native tabs, any other value the custom
 * tabs, and markSelectedTab uses the same test to choose which selected tab it compares against.
 * Neither tab rows nor menu rows change tabs themselves; they emit requests, and the answer comes
 * back through setSelectedTab and setSelectedCustomTab. The dock-type menu is built afresh on each
 * opening and handed to the popover. Its rows get a handler that forwards an id to
 * handleSidebarMenuAction while the sidebar lives.
 */
#include "main_window/Sidebar.h"

#include "items/ProductSite.h"
#include "items/SettingsKeys.h"
#include "kit/controls/Divider.h"
#include "kit/controls/PlainLabel.h"
#include "kit/popovers/DropdownButton.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/DropdownItem.h"
#include "kit/popovers/PopoverState.h"
#include "kit/popovers/SectionHeader.h"
#include "kit/style/KitFont.h"
#include "main_window/AppVersion.h"
#include "main_window/SidebarTabButton.h"
#include "platform/desktop/Workspace.h"
#include "platform/look/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Width in pixels of the whole column; menuSize is the popover's size, and its width is also the
// menu widget's fixed width.
constexpr int sidebarWidth = 225;
const QSizeF menuSize(260, 400);
// The menu's box starts this far below the button's top edge.
constexpr qreal menuOffset = 44;
// The highest row id in the menu, given to every row as its lastItem.
constexpr int lastMenuItem = 8;

// The app-focus value that selects native mode; any other value, empty included, selects custom
// mode.
const QString native = QStringLiteral("Native");

// Every dock type other than customDock is titled as the native dock.
QString dockTypeTitle(DockType type)
{
    return type == DockType::customDock ? QStringLiteral("Custom Dock") : QStringLiteral("Native Dock");
}

QLabel *footerLabel(const QString &text)
{
    // Fourteen-point light type in the system grey at 60% opacity, used for the name and the
    // version.
    QLabel *label = PlainLabel::create(text, KitFont::system(14, QFont::Light));
    QColor grey = Palette::color(QStringLiteral("SystemGray"));
    grey.setAlphaF(0.6f);
    PlainLabel::setColour(label, grey);
    return label;
}

} // namespace

// m_selectedDockType is declared before m_dockTypeButton, so the button is titled from its
// default, customDock, until showEvent reads the app-focus setting.
Sidebar::Sidebar(const PaneServices &services, NativeTab selectedTab, CustomTab selectedCustomTab, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_selectedTab(selectedTab)
    , m_selectedCustomTab(selectedCustomTab)
    , m_finishedAppSetup(Keys::finishedSetup, *services.defaults)
    , m_appFocus(Keys::appFocus, *services.defaults)
    , m_hoveredDropdownItem(new DropdownHighlight(1, this))
    , m_dockTypeButton(new DropdownButton(dockTypeTitle(m_selectedDockType)))
    , m_tabList(new QVBoxLayout)
{
    // As wide as it may be: the pane beside it takes the rest.
    setFixedWidth(sidebarWidth);
    // Removes any maximum width, so the button can stretch across the row between its 16-pixel
    // margins.
    m_dockTypeButton->setMaximumWidth(QWIDGETSIZE_MAX);
    connect(m_dockTypeButton, &QAbstractButton::clicked, this, &Sidebar::showSidebarMenu);

    auto *buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(16, 16, 16, 0);
    buttonRow->addWidget(m_dockTypeButton);
    m_tabList->setContentsMargins(10, 10, 10, 0);
    m_tabList->setSpacing(2);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(16, 0, 16, 16);
    footer->addWidget(footerLabel(QStringLiteral("Vantrel")));
    footer->addStretch();
    footer->addWidget(footerLabel(QStringLiteral("v") + appVersion()));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buttonRow);
    column->addLayout(m_tabList);
    // The stretch keeps the tab list just under the button and pushes the footer to the bottom
    // edge.
    column->addStretch();
    column->addLayout(footer);

    // Any change of app focus rebuilds the tab list for the other mode; the first build is done
    // here.
    m_appFocus.onChanged(this, [this] { buildTabList(); });
    buildTabList();
}

int Sidebar::hoveredDropdownItem() const
{
    // The index of the highlighted menu row, kept in one DropdownHighlight that every menu row is
    // given.
    return m_hoveredDropdownItem->value();
}

void Sidebar::setSelectedTab(NativeTab tab)
{
    m_selectedTab = tab;
    // Animated only while a tab row's own click handler is running; selections from anywhere else
    // jump.
    markSelectedTab(m_selectingAnimated);
}

void Sidebar::setSelectedCustomTab(CustomTab tab)
{
    m_selectedCustomTab = tab;
    markSelectedTab(m_selectingAnimated);
}

void Sidebar::setSelectedDockType(DockType type)
{
    m_selectedDockType = type;
    m_dockTypeButton->setText(dockTypeTitle(type));
}

void Sidebar::buildTabList()
{
    // The old rows are deleted together with their shortcuts, which are their children, before new
    // ones are made.
    qDeleteAll(m_tabButtons);
    m_tabButtons.clear();

    const auto add = [this](const QString &symbol, const QString &title, auto request) {
        auto *row = new SidebarTabButton(symbol, title, this);
        // The position is taken before appending, so the first row gets Ctrl+1 and the third, at
        // position 2, gets Ctrl+3.
        const int position = int(m_tabButtons.size());
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + position)), row);
        connect(shortcut, &QShortcut::activated, row, &QAbstractButton::click);
        // The flag is true only during request(), so a setSelectedTab called back synchronously
        // from the emitted signal animates; a queued reply would find it false.
        connect(row, &QAbstractButton::clicked, this, [this, request] {
            m_selectingAnimated = true;
            request();
            m_selectingAnimated = false;
        });
        m_tabList->addWidget(row);
        // At once, so its shortcut works before the layout shows it.
        row->show();
        m_tabButtons << row;
    };
    if (m_appFocus() == native) {
        for (const NativeTab tab : NativeTabs::allCases())
            add(NativeTabs::symbolName(tab), NativeTabs::rawValue(tab),
                [this, tab] { emit selectedTabRequested(tab); });
    } else {
        for (const CustomTab tab : CustomTabs::allCases()) {
            add(CustomTabs::symbolName(tab), CustomTabs::rawValue(tab),
                [this, tab] { emit selectedCustomTabRequested(tab); });
        }
    }
    // The new rows start unselected, so the current selection is put on them without the spring.
    markSelectedTab(false);
}

void Sidebar::markSelectedTab(bool animated)
{
    const bool showsNative = m_appFocus() == native;
    // A row's position is its index in allCases, the same order the rows were added in.
    for (int position = 0; position < m_tabButtons.size(); ++position) {
        const bool selected = showsNative ? NativeTabs::allCases().value(position) == m_selectedTab
                                          : CustomTabs::allCases().value(position) == m_selectedCustomTab;
        m_tabButtons.at(position)->setSelected(selected, animated);
    }
}

void Sidebar::showSidebarMenu()
{
    // Highlights row id 1 (Custom Dock) or 0 (Native Dock), matching the ids given to those rows
    // below.
    m_hoveredDropdownItem->setValue(m_selectedDockType == DockType::customDock ? 1 : 0);
    PopoverState &popover = *m_services.popover;
    // The button's frame is mapped into the popover host, so the menu's top-left lands 44 pixels
    // below the button's top-left there.
    const QRectF buttonFrame = popover.frameInHost(m_dockTypeButton);
    popover.present(sidebarMenuItems(), menuSize, buttonFrame.topLeft() + QPointF(0, menuOffset));
}

QWidget *Sidebar::sidebarMenuItems()
{
    auto *menu = new QWidget;
    // The same width as the popover's size, 260 pixels.
    menu->setFixedWidth(int(menuSize.width()));
    auto *layout = new QVBoxLayout(menu);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);

    // The menu belongs to the popover and may outlive the sidebar.
    const auto handler = [sidebar = QPointer<Sidebar>(this)](int id) {
        if (sidebar)
            sidebar->handleSidebarMenuAction(id);
    };
    // Captures by reference, which holds because it only runs while this function is building the
    // menu.
    const auto row = [&](DropdownItem::Row fields) {
        fields.lastItem = lastMenuItem;
        layout->addWidget(new DropdownItem(fields, *m_hoveredDropdownItem, handler));
    };
    const auto divider = [layout] {
        layout->addSpacing(8);
        layout->addWidget(new Divider);
        layout->addSpacing(8);
    };
    // An empty colour, given to rows without a colour of their own; three rows pass a palette
    // colour instead.
    const std::optional<QColor> primary;
    const bool custom = m_selectedDockType == DockType::customDock;

    layout->addWidget(new SectionHeader(QStringLiteral("Dock Options")));
    row({ QStringLiteral("Native Dock"), QStringLiteral("dock.rectangle"), primary, !custom, false, {}, false, 0 });
    // Without custom-dock support the row gets id -1, so picking it only closes the menu.
    if (m_services.customDockSupported) {
        row({ QStringLiteral("Custom Dock"), QStringLiteral("rectangle.3.offgrid"), primary, custom, false, {}, false,
            1 });
    } else {
        row({ QStringLiteral("Custom Dock (Requires macOS 15 or later)"), QStringLiteral("rectangle.3.offgrid"),
            primary, false, true, {}, false, -1 });
    }
    divider();
    layout->addWidget(new SectionHeader(QStringLiteral("Support & Feedback")));
    row({ QStringLiteral("Support the Developer"), QStringLiteral("heart.fill"),
        Palette::color(QStringLiteral("SystemPink")), false, false, {}, false, 2 });
    row({ QStringLiteral("Other Projects"), QStringLiteral("link"), primary, false, false, {}, false, 3 });
    row({ QStringLiteral("Send Feedback"), QStringLiteral("square.and.pencil"), primary, false, false, {}, false, 4 });
    divider();
    layout->addWidget(new SectionHeader(QStringLiteral("Socials")));
    row({ QStringLiteral("Follow us on X"), QStringLiteral("megaphone.fill"),
        Palette::color(QStringLiteral("SystemBlue")), false, false, {}, false, 5 });
    row({ QStringLiteral("Join our Reddit Community"), QStringLiteral("person.fill"),
        Palette::color(QStringLiteral("SystemOrange")), false, false, {}, false, 6 });
    divider();
    row({ QStringLiteral("Replay Onboarding"), QStringLiteral("hand.wave.fill"), primary, false, false,
        QStringLiteral("Walk through the setup again."), false, 7 });
    // Row ids run 0 to 8 in menu order, ending at lastMenuItem, with -1 for the unavailable custom
    // row.
    row({ QStringLiteral("Settings"), QStringLiteral("gearshape"), primary, false, false, {}, true, 8 });
    return menu;
}

void Sidebar::handleSidebarMenuAction(int id)
{
    // Cases that break close the popover below; the default case and an unsupported custom dock
    // return with it still open.
    switch (id) {
    case -1:
        break;
    case 0:
        // The tab first, so the pane the key brings in is built once, on it.
        setSelectedDockType(DockType::nativeDock);
        emit selectedTabRequested(NativeTab::general);
        // Writing the focus is what, through the onChanged handler set in the constructor,
        // rebuilds the tab list for native mode.
        m_appFocus.setValue(native);
        break;
    case 1:
        // The keyboard can reach this position where no row stands.
        if (!m_services.customDockSupported)
            return;
        setSelectedDockType(DockType::customDock);
        emit selectedCustomTabRequested(CustomTab::general);
        m_appFocus.setValue(QStringLiteral("Custom"));
        break;
    case 2:
        openPage(ProductSite::donation());
        break;
    case 3:
        openPage(ProductSite::developer());
        break;
    case 4:
        emit feedbackRequested();
        break;
    case 5:
        openPage(ProductSite::socialX());
        break;
    case 6:
        openPage(ProductSite::community());
        break;
    case 7:
        // Only clears the finished-setup setting; nothing in this class reacts to that change.
        m_finishedAppSetup.setValue(false);
        break;
    case 8:
        emit settingsRequested();
        break;
    default:
        return;
    }
    // Reached from every case that breaks, -1 included.
    m_services.popover->hidePopover();
}

void Sidebar::openPage(const QUrl &url) const
{
    m_services.workspace->openUrl(url);
}

void Sidebar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows the program makes read the focus setting again, so the button title follows
    // changes made while the sidebar was hidden.
    if (!event->spontaneous())
        setSelectedDockType(m_appFocus() == native ? DockType::nativeDock : DockType::customDock);
}

void Sidebar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::color(QStringLiteral("NewBackground")));
}
