/*
 * Builds the native pane: a header with the tab title and the Reset and Apply buttons, a divider,
 * and a scroll area holding the selected tab's page, all inside m_content. Each show starts a load
 * from the Dock through the shared job queue. Loads are numbered in m_appearance so only the
 * latest answer reaches the model, and the scroll area stays disabled until it does. The Dock's
 * change notice triggers a reload that keeps edits while the pane is visible. The queue's writing
 * signal drives both buttons and the cursor.
 */
#include "native/Native_MainContent.h"

#include "kit/controls/Divider.h"
#include "kit/controls/PlainLabel.h"
#include "kit/controls/ScrollBar.h"
#include "kit/controls/StyledButton.h"
#include "kit/style/KitFont.h"
#include "native/DockChangeNotice.h"
#include "native/DockJobQueue.h"
#include "native/DockSettings.h"
#include "native/HeaderButtonStyle.h"
#include "native/Native_AppearanceSettings.h"
#include "native/Native_GeneralSettings.h"
#include "native/Native_InteractionSettings.h"
#include "native/Native_MagnificationSettings.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Returns a new, unparented page for the tab; a value outside the four cases gives nullptr.
QWidget *pageFor(NativeTab tab, DockSettings &settings, UserDefaults &defaults)
{
    switch (tab) {
    case NativeTab::general:
        return new Native_GeneralSettings(settings, defaults);
    case NativeTab::magnification:
        return new Native_MagnificationSettings(settings);
    case NativeTab::appearance:
        return new Native_AppearanceSettings(settings);
    case NativeTab::interactions:
        return new Native_InteractionSettings(settings);
    }
    return nullptr;
}

} // namespace

Native_MainContent::Native_MainContent(
    DockSettings &settings, UserDefaults &defaults, NativeTab selectedTab, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_defaults(defaults)
    , m_selectedTab(selectedTab)
    , m_title(PlainLabel::create(QString(), KitFont::system(24, QFont::Medium)))
    , m_resetButton(new StyledButton(
          QStringLiteral("Reset to macOS default"), std::make_unique<HeaderButtonStyle>(QStringLiteral("SystemRed"))))
    , m_applyButton(new StyledButton(
          QStringLiteral("Apply Settings"), std::make_unique<HeaderButtonStyle>(QStringLiteral("SystemBlue"))))
    , m_scrollArea(new QScrollArea)
    , m_content(new QWidget)
    , m_dockChanges(new DockChangeNotice(this))
{
    m_resetButton->setSymbol(QStringLiteral("arrow.counterclockwise.circle.fill"), QStringLiteral("SystemRed"));

    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 20, 12, 0);
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_resetButton);
    header->addWidget(m_applyButton);

    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    ScrollBar::install(m_scrollArea);
    // widgetResizable makes each page follow the viewport's width, so only vertical scrolling is
    // left.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addLayout(header);
    layout->addWidget(new Divider);
    layout->addWidget(m_scrollArea, 1);

    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_content);
    // Shown by showEvent once the model is loaded (Qt shows children before
    // their parent's show event), so a page's own appear action comes last.
    m_content->hide();

    connect(m_resetButton, &StyledButton::clicked, this, [this] {
        confirm(QStringLiteral("Reset All Settings to macOS Default?"), QStringLiteral("Reset"),
                &Native_MainContent::resetNativeDockToDefaults);
    });
    connect(m_applyButton, &StyledButton::clicked, this, [this] {
        confirm(QStringLiteral("Apply All Settings?"), QStringLiteral("Apply"), &Native_MainContent::applyDockSettings);
    });
    // A hidden pane reads the Dock afresh on its next showEvent anyway, so a change seen while
    // hidden is not loaded here.
    connect(m_dockChanges, &DockChangeNotice::changed, this, [this] {
        if (m_content->isVisible())
            load(true);
    });
    DockJobQueue &jobs = DockJobQueue::shared();
    connect(&jobs, &DockJobQueue::writingChanged, this, &Native_MainContent::showWriting);
    // Picks up a write that was already under way before this pane existed.
    showWriting(jobs.isWriting());

    setSelectedTab(selectedTab);
}

void Native_MainContent::setSelectedTab(NativeTab tab)
{
    m_selectedTab = tab;
    m_title->setText(NativeTabs::rawValue(tab));
    // Each call builds a new frame with the page and a stretch below it; setWidget makes the
    // scroll area destroy the previous frame and its page, so a page keeps no state across tab
    // switches.
    auto *frame = new QWidget;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 8, 20, 8);
    column->setSpacing(20);
    column->addWidget(pageFor(tab, m_settings, m_defaults));
    column->addStretch();
    m_scrollArea->setWidget(frame);
}

QWidget *Native_MainContent::page() const
{
    const QWidget *frame = m_scrollArea->widget();
    // Relies on the frame's layout as setSelectedTab builds it, whose first item is the page.
    return frame ? frame->layout()->itemAt(0)->widget() : nullptr;
}

void Native_MainContent::resetNativeDockToDefaults()
{
    m_settings.resetNativeDockToDefaults();
}

void Native_MainContent::applyDockSettings()
{
    m_settings.applyDockSettings();
}

void Native_MainContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is no new appearance of the pane.
    if (event->spontaneous())
        return;
    // The pages wait for the Dock's values; their own appear actions come
    // after this read, and their answers too.
    m_scrollArea->setEnabled(false);
    load(false);
    m_content->show();
}

void Native_MainContent::load(bool keepingEdits)
{
    // Numbers this load; a hide or a later load bumps the counter. For example, load 1 is answered
    // after a hide (2) and a new show (3), so its answer is ignored because 1 differs from 3.
    const int appearance = ++m_appearance;
    DockJobQueue::shared().load(m_settings.shellRunner(), this, [this, appearance, keepingEdits](const DockTempSettings &settings) {
        if (appearance != m_appearance)
            return;
        // reloadDockSettings is used for a change seen while shown, setLoadedSettings for a new
        // appearance; only this newest answer enables the pages again.
        if (keepingEdits)
            m_settings.reloadDockSettings(settings);
        else
            m_settings.setLoadedSettings(settings);
        m_scrollArea->setEnabled(true);
    });
}

void Native_MainContent::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hidden for good, so the next showEvent asks for the load before the
    // pages appear, and a load still under way is dropped.
    if (!event->spontaneous()) {
        ++m_appearance;
        m_content->hide();
    }
}

void Native_MainContent::showWriting(bool writing)
{
    // The busy cursor set on the pane also shows over any child that sets no cursor of its own.
    m_resetButton->setEnabled(!writing);
    m_applyButton->setEnabled(!writing);
    if (writing)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void Native_MainContent::confirm(const QString &title, const QString &action, void (Native_MainContent::*onConfirm)())
{
    // Built with no standard buttons; the action button takes AcceptRole and Cancel takes
    // RejectRole, and either closes the dialog, which deletes itself on close.
    auto *dialog = new QMessageBox(QMessageBox::NoIcon, QString(), title, QMessageBox::NoButton, this);
    dialog->setObjectName(QStringLiteral("confirmation"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *confirmButton = dialog->addButton(action, QMessageBox::AcceptRole);
    dialog->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Only the action button's click runs onConfirm, with this as the receiver; Cancel just closes
    // the dialog.
    connect(confirmButton, &QPushButton::clicked, this, onConfirm);
    // open shows the dialog window-modally and returns at once, so the pane keeps running while
    // the dialog waits.
    dialog->open();
}
