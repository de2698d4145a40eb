/*
 * Holds one content widget and swaps it when the finished-setup setting changes: the main content
 * once setup has finished, a message if the settings could not be read, otherwise the onboarding.
 * The settings sheet follows the shared SettingsSheet flag. While the main content shows, the
 * custom-dock and reveal-on-hover settings reach the dock's window manager, which is looked up
 * again at each change. A room size caps the content's recorded minimum size.
 */
#include "app/VantrelContentView.h"

#include "app/SettingsSaveNotice.h"
#include "app/SettingsSheet.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "items/SettingsKeys.h"
#include "main_window/ContentView.h"
#include "main_window/SettingsFormView.h"
#include "onboarding/OnboardingView.h"

#include <QLabel>
#include <QVBoxLayout>

#include <iostream>

VantrelContentView::VantrelContentView(SettingsSheet &sheet, WindowManagerLookup windowManager,
                                       const PaneServices &services, QWidget *parent)
    : QWidget(parent)
    , m_sheet(sheet)
    , m_windowManager(std::move(windowManager))
    , m_services(services)
    , m_customDock(Keys::customDock, *services.defaults)
    , m_onlyRevealOnHover(Keys::customDockRevealOnHover, *services.defaults)
    , m_finishedAppSetup(Keys::finishedSetup, *services.defaults)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window's size limits follow the content's.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // On the next turn: the handler that wrote the key may belong to the content it replaces.
    m_finishedAppSetup.onChanged(
        this, [this] { QMetaObject::invokeMethod(this, &VantrelContentView::rebuild, Qt::QueuedConnection); });
    connect(&m_sheet, &SettingsSheet::presentedChanged, this, &VantrelContentView::updateSheet);
    rebuild();
    // Created after the first content so that it starts out on top of it.
    new SettingsSaveNotice(*services.defaults, this);
}

bool VantrelContentView::showsMainWindow() const
{
    return qobject_cast<ContentView *>(m_content) != nullptr;
}

void VantrelContentView::rebuild()
{
    const bool finished = m_finishedAppSetup();
    // The key may have changed back and forth before this turn came.
    if (m_content && finished == showsMainWindow())
        return;
    // The old content's observers are dropped before it is deleted, so a later change never
    // reaches a handler for content that is gone; they are added again only for the main content.
    for (const QMetaObject::Connection &observer : std::as_const(m_observers))
        disconnect(observer);
    m_observers.clear();
    delete m_content;

    if (finished) {
        auto *mainWindow = new ContentView(m_services, this);
        connect(mainWindow, &ContentView::settingsRequested, this, [this] { m_sheet.setPresented(true); });
        m_content = mainWindow;
        if (m_services.customDockSupported) {
            m_content->setMinimumSize(900, 650);
            m_observers.append(m_customDock.onChanged(this, [this] { handleCustomDockToggle(m_customDock()); }));
            m_observers.append(
                m_onlyRevealOnHover.onChanged(this, [this] { handleRevealOnHoverChange(m_onlyRevealOnHover()); }));
        }
    } else if (const QString failure = m_services.defaults->readFailure(); !failure.isEmpty()) {
        // Settings that cannot be read are no first run: the window says what is wrong.
        auto *message = new QLabel(QStringLiteral("Failed to read settings: ") + failure, this);
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        m_content = message;
        if (m_services.customDockSupported)
            m_content->setFixedSize(900, 650);
    } else {
        // The onboarding draws its own dark look.
        m_content = new OnboardingView(m_services, this);
        // Its own size, unless the screen has less room.
        if (m_services.customDockSupported)
            m_content->setFixedSize(900, 650);
    }
    // Recorded before applyRoom overwrites the minimum, so a later setRoom can widen it back. For
    // example, a 900x650 minimum with a room of 1280x600 becomes 900x600.
    m_contentMinimum = m_content->minimumSize();
    applyRoom();
    layout()->addWidget(m_content);
    updateSheet();
}

void VantrelContentView::setRoom(const QSize &room)
{
    m_room = room;
    applyRoom();
}

void VantrelContentView::applyRoom()
{
    // boundedTo takes the smaller width and the smaller height separately; the default room of
    // QWIDGETSIZE_MAX in both leaves the minimum unchanged.
    m_content->setMinimumSize(m_contentMinimum.boundedTo(m_room));
}

// The sheet hangs off the root content; on older systems only off the main window.
void VantrelContentView::updateSheet()
{
    // The sheet may show at any time where the custom dock is supported, and otherwise only after
    // setup has finished.
    const bool attached = m_services.customDockSupported || m_finishedAppSetup();
    // The QPointer stops a second dialog from opening while one is up, and it becomes null once
    // the dialog deletes itself on close.
    if (m_sheet.isPresented() && attached && !m_sheetDialog) {
        auto *sheet = new SettingsFormView(m_services, this);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        connect(sheet, &QDialog::finished, this, [this] { m_sheet.setPresented(false); });
        m_sheetDialog = sheet;
        sheet->open();
    } else if ((!m_sheet.isPresented() || !attached) && m_sheetDialog) {
        m_sheetDialog->close();
    }
}

void VantrelContentView::handleCustomDockToggle(bool enabled)
{
    // A missing lookup or manager makes the toggle do nothing.
    AlwaysOnTopWindowManager *manager = m_windowManager ? m_windowManager() : nullptr;
    if (!manager)
        return;
    if (enabled)
        manager->showDock();
    else
        manager->hideDock();
}

void VantrelContentView::handleRevealOnHoverChange(bool revealOnHover)
{
    std::cout << "Change only reveal on hover to: " << (revealOnHover ? "true" : "false") << std::endl;
    AlwaysOnTopWindowManager *manager = m_windowManager ? m_windowManager() : nullptr;
    if (!manager)
        return;
    // Turning on reveal-on-hover hides the dock, and turning it off shows the dock again.
    if (revealOnHover)
        manager->hideDock();
    else
        manager->showDock();
}
