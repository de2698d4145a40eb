/*
 * Hosts one tab page at a time below a header that holds the tab's title and the install button.
 * setSelectedTab discards the previous page and its frame, builds a new page, and wraps it in a
 * scroll area unless the page already scrolls itself. Non-spontaneous show events start an
 * asynchronous read of the native Dock into the shared DockSettings. A counter bumped on both show
 * and hide makes a late result from an earlier appearance be discarded.
 */
#include "custom_settings/Custom_MainContent.h"

#include "custom_settings/CustomPanePages.h"
#include "custom_settings/Custom_AppearanceSettings.h"
#include "custom_settings/Custom_GeneralSettings.h"
#include "custom_settings/Custom_InteractionSettings.h"
#include "custom_settings/Custom_Presets.h"
#include "custom_settings/InstallButtonStyle.h"
#include "kit/controls/Divider.h"
#include "kit/controls/PlainLabel.h"
#include "kit/controls/ScrollBar.h"
#include "kit/controls/StyledButton.h"
#include "kit/style/KitFont.h"
#include "native/DockJobQueue.h"
#include "native/DockSettings.h"
#include "platform/look/Palette.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Left and right of a page: 8 and the default padding.
const QMargins pageMargins(20, 8, 20, 8);

// Contents and Community Docks come from functions registered from outside; when one is not
// registered, an empty QWidget is returned. Pages are created without a parent and take one when
// they are added to the column's layout.
QWidget *pageFor(CustomTab tab, const PaneServices &services)
{
    const CustomPanePages &foreign = CustomPanePages::registered();
    switch (tab) {
    case CustomTab::general:
        return new Custom_GeneralSettings(services);
    case CustomTab::appearance:
        return new Custom_AppearanceSettings(services);
    case CustomTab::interactions:
        return new Custom_InteractionSettings(services);
    case CustomTab::contents:
        return foreign.dockContent ? foreign.dockContent(nullptr) : new QWidget;
    case CustomTab::presets:
        return new Custom_Presets(services);
    case CustomTab::communityDocks:
        return foreign.communityDocks ? foreign.communityDocks(nullptr) : new QWidget;
    }
    // Reached only for a value outside the listed enumerators.
    return new QWidget;
}

// The column of a page in the pane's scroll view. Its captions wrap, so its
// minimum height would be that of its narrowest layout, far taller than the
// page at the pane's width; the scroll view asks its height for the width.
class PageColumn : public QWidget {
public:
    // Keeps the layout's minimum width but drops the minimum height to 0, so the column never
    // forces the pane to grow taller.
    QSize minimumSizeHint() const override { return { QWidget::minimumSizeHint().width(), 0 }; }
};

// A page that is a scroll view, or holds nothing but one, scrolls itself.
bool scrollsItself(QWidget *page)
{
    if (qobject_cast<QAbstractScrollArea *>(page))
        return true;
    const QLayout *layout = page->layout();
    // When the only item is a spacer or a nested layout, it has no widget, and the cast then
    // yields false.
    return layout && layout->count() == 1 && qobject_cast<QAbstractScrollArea *>(layout->itemAt(0)->widget());
}

} // namespace

Custom_MainContent::Custom_MainContent(
    DockSettings &settings, const PaneServices &services, CustomTab selectedTab, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_services(services)
    , m_selectedTab(selectedTab)
    , m_title(PlainLabel::create(QString(), KitFont::system(24, QFont::Medium)))
    , m_installButton(
          new StyledButton(QStringLiteral("Install Community Dock"), std::make_unique<InstallButtonStyle>()))
    , m_pageArea(new QVBoxLayout)
{
    applyColours();

    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 20, 12, 0);
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_installButton);

    m_pageArea->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addLayout(header);
    layout->addWidget(new Divider);
    layout->addLayout(m_pageArea, 1);

    connect(m_installButton, &StyledButton::clicked, this, &Custom_MainContent::showCommunityDockInstaller);
    setSelectedTab(selectedTab);
}

void Custom_MainContent::setSelectedTab(CustomTab tab)
{
    m_selectedTab = tab;
    m_title->setText(CustomTabs::rawValue(tab));
    // Deleting the frame also deletes the old page inside it. On the first call the frame is null
    // and nothing is deleted.
    delete m_pageFrame;

    m_page = pageFor(tab, m_services);
    auto *column = new PageColumn;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(pageMargins);
    columnLayout->setSpacing(20);
    columnLayout->addWidget(m_page);
    if (scrollsItself(m_page)) {
        // One scroll bar: the page's own.
        m_pageFrame = column;
    } else {
        // The stretch keeps a short page at the top of the scroll view instead of spreading it
        // out. Horizontal scrolling is off because the resizable column follows the view's width.
        columnLayout->addStretch();
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        ScrollBar::install(area);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidget(column);
        m_pageFrame = area;
    }
    m_pageArea->addWidget(m_pageFrame);
}

void Custom_MainContent::showCommunityDockInstaller()
{
    // m_installer is a QPointer and the dialog deletes itself on close. So a second click while
    // the dialog is open does nothing, and a click after it closes builds a new dialog.
    if (m_installer)
        return;
    auto *alert = new PromptDialog(QStringLiteral("Install Community Dock"),
        QStringLiteral("Enter the ID of the community dock you wish to install."), QStringLiteral("Install"), this);
    alert->setObjectName(QStringLiteral("communityDockInstaller"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setPlaceholder(QStringLiteral("Theme ID"));
    // The last typed ID survives closing the dialog, so reopening shows it again. On accept it is
    // handed to the registered installer; if none is registered, nothing happens.
    alert->setTextValue(m_themeID);
    connect(alert->field(), &QLineEdit::textChanged, this, [this](const QString &text) { m_themeID = text; });
    connect(alert, &QDialog::accepted, this, [this] {
        if (const auto &install = CustomPanePages::registered().installCommunityDock)
            install(m_themeID);
    });
    m_installer = alert;
    alert->open();
}

void Custom_MainContent::applyColours()
{
    QPalette colours = m_title->palette();
    colours.setColor(QPalette::WindowText, Palette::color(QStringLiteral("PrimaryText")));
    m_title->setPalette(colours);
}

void Custom_MainContent::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}

void Custom_MainContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is no new appearance of the pane.
    if (!event->spontaneous())
        loadNativeDockSettingsOnAppear();
}

void Custom_MainContent::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Bumping the counter on hide drops any read still pending from this appearance.
    if (!event->spontaneous())
        ++m_appearance;
}

void Custom_MainContent::loadNativeDockSettingsOnAppear()
{
    // Worked case: shown (1), hidden (2), shown again (3). The read started at 1 returns with 1 ≠
    // 3 and is ignored; only the read tagged 3 writes the model.
    const int appearance = ++m_appearance;
    DockJobQueue::shared().load(m_settings.shellRunner(), this, [this, appearance](const DockTempSettings &settings) {
        if (appearance == m_appearance)
            m_settings.setTempSettings(settings);
    });
}
