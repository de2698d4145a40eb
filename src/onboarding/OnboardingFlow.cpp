#include "onboarding/OnboardingFlow.h"

#include "items/APIManager.h"
#include "items/CustomDockPresets.h"
#include "items/SettingsKeys.h"
#include "native/DockCommandLine.h"
#include "native/DockJobQueue.h"
#include "native/DockLessMode.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/ShellRunner.h"
#include "platform/time/Scheduler.h"
#include "platform/xdg/LoginItemService.h"

#include <QPointer>

#include <iostream>

using namespace std::chrono_literals;

namespace {

const QString customFocus = QStringLiteral("Custom");
const QString nativeFocus = QStringLiteral("Native");

// The one value the onboarding's presets write differently from the pane's.
const QHash<QString, QVariant> presetOverrides { { Keys::customDockIconHoverBackdropShape.key(),
    QStringLiteral("Circle") } };

bool isPresetNumber(int number)
{
    return number >= 0 && number < 4;
}

} // namespace

OnboardingFlow::OnboardingFlow(const PaneServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_appFocus(Keys::appFocus, *services.defaults)
    , m_customDock(Keys::customDock, *services.defaults)
    , m_dockSettings(*services.shell, this)
{
}

void OnboardingFlow::setCurrentPage(int page)
{
    if (page < 0 || page >= totalPages || page == m_currentPage)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void OnboardingFlow::goToPreviousPage()
{
    if (m_currentPage > 0)
        setCurrentPage(m_currentPage - 1);
}

void OnboardingFlow::continueOrFinishOnboarding()
{
    if (m_currentPage >= totalPages - 1)
        finish();
    else
        setCurrentPage(m_currentPage + 1);
}

// Launch at login, the native Dock pushed aside, then the dock chosen.
void OnboardingFlow::finish()
{
    // Return held down, or pressed again before the main window replaces the
    // onboarding, must not apply everything twice.
    if (m_finished)
        return;
    m_finished = true;

    m_services.loginItems->setEnabled(m_launchAtLogin);

    // Hiding the native Dock when it is the one chosen would leave no dock at
    // all. The onboarding always sends it to the right edge.
    if (m_disableNativeDock && m_appFocus() == customFocus)
        applyDockLessMode();

    // Setup marked finished lets the root replace the onboarding, this flow
    // with it: that write goes through a binding of its own and comes last
    // but for the post, which needs nothing of the flow.
    const bool custom = m_appFocus() != nativeFocus;
    if (!custom)
        m_services.notifications->post(QStringLiteral("ForceDisableDock"));
    m_customDock.setValue(custom);
    Setting<bool>(Keys::finishedSetup, *m_services.defaults).setValue(true);
    if (custom)
        m_services.notifications->post(QStringLiteral("ForceShowDock"));
}

// Every preference but those of Dock-less mode is written back as read. The
// flow goes with the onboarding: before its read has come, the job that
// writes the Dock reads it again.
void OnboardingFlow::applyDockLessMode()
{
    if (m_dockRead) {
        m_dockSettings.applyDockLessMode(true, DockPosition());
        return;
    }
    DockJobQueue::shared().write([&runner = m_dockSettings.shellRunner()] {
        DockSettings dock(runner);
        dock.loadDockSettings();
        const DockTempSettings dockLess = withDockLessMode(dock.tempSettings(), true, DockPosition());
        runner.runShellCommand(DockCommandLine::applyCommand(dockLess), DockCommandLine::writeTimeout);
    });
}

void OnboardingFlow::setSelectedDock(int dock)
{
    if (dock == m_selectedDock)
        return;
    m_selectedDock = dock;
    emit selectedDockChanged();
}

void OnboardingFlow::checkCustomDockAvailability()
{
    m_isCustomDockLocked = !m_services.customDockSupported;
    m_selectedDock = m_isCustomDockLocked ? NativeDockCard : CustomDockCard;
    std::cout << (m_isCustomDockLocked ? "macOS 15 is not available" : "macOS 15 is available") << std::endl;
    emit selectedDockChanged();
}

void OnboardingFlow::chooseDockFocus(const QString &focus, int page)
{
    m_appFocus.setValue(focus);
    setCurrentPage(page);
}

void OnboardingFlow::handleOnboardingKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
        if (m_selectedDock == CustomDockCard)
            chooseDockFocus(customFocus, Presets);
        else if (m_selectedDock == NativeDockCard)
            chooseDockFocus(nativeFocus, Personalize);
        break;
    case Qt::Key_Backspace:
        setCurrentPage(Welcome);
        break;
    case Qt::Key_Left:
        if (!m_isCustomDockLocked)
            selectPreviousDock();
        break;
    case Qt::Key_Right:
        if (!m_isCustomDockLocked)
            selectNextDock();
        break;
    default:
        break;
    }
}

void OnboardingFlow::selectPreviousDock()
{
    if (m_selectedDock > CustomDockCard)
        setSelectedDock(m_selectedDock - 1);
}

void OnboardingFlow::selectNextDock()
{
    if (m_selectedDock <= CustomDockCard)
        setSelectedDock(m_selectedDock + 1);
}

bool OnboardingFlow::isHovered(int number) const
{
    return isPresetNumber(number) && m_isHovered.at(size_t(number));
}

void OnboardingFlow::setHovered(int number, bool hovered)
{
    if (!isPresetNumber(number) || m_isHovered.at(size_t(number)) == hovered)
        return;
    m_isHovered.at(size_t(number)) = hovered;
    emit presetCardChanged(number);
}

bool OnboardingFlow::isClicked(int number) const
{
    return isPresetNumber(number) && m_isClicked.at(size_t(number));
}

void OnboardingFlow::setClicked(int number, bool clicked)
{
    if (m_isClicked.at(size_t(number)) == clicked)
        return;
    m_isClicked.at(size_t(number)) = clicked;
    emit presetCardChanged(number);
}

void OnboardingFlow::selectPreset(const CustomDockPreset &preset)
{
    const int number = preset.number;
    if (!isPresetNumber(number))
        return;
    const int previous = m_selectedPreset;
    m_isClicked.at(size_t(number)) = true;
    m_selectedPreset = number;
    if (isPresetNumber(previous) && previous != number)
        emit presetCardChanged(previous);
    emit presetCardChanged(number);
    m_customDock.setValue(true);
    applyCustomDockPreset(preset, *m_services.defaults, presetOverrides);
    m_services.scheduler->singleShot(100ms, this, [this, number] { setClicked(number, false); });
}

void OnboardingFlow::setLaunchAtLogin(bool on)
{
    if (on == m_launchAtLogin)
        return;
    m_launchAtLogin = on;
    emit personalizeStateChanged();
}

void OnboardingFlow::setDisableNativeDock(bool on)
{
    m_dockLessChosen = true;
    if (on == m_disableNativeDock)
        return;
    m_disableNativeDock = on;
    emit personalizeStateChanged();
}

void OnboardingFlow::setNewsletter(bool on)
{
    if (on == m_newsletter)
        return;
    m_newsletter = on;
    emit personalizeStateChanged();
    if (on)
        emit newsletterAlertRequested();
}

void OnboardingFlow::setNewsletterEmail(const QString &email)
{
    m_newsletterEmail = email;
}

void OnboardingFlow::loadPersonalizeState()
{
    m_launchAtLogin = m_services.loginItems->isEnabled();
    m_disableNativeDock = showsDockLessMode(m_dockSettings.tempSettings());
    m_dockLessChosen = false;
    m_dockRead = false;
    emit personalizeStateChanged();
    DockJobQueue::shared().load(m_dockSettings.shellRunner(), this, [this](const DockTempSettings &settings) {
        m_dockSettings.setTempSettings(settings);
        m_dockRead = true;
        if (m_dockLessChosen)
            return;
        m_disableNativeDock = showsDockLessMode(settings);
        emit personalizeStateChanged();
    });
}

void OnboardingFlow::subscribeToNewsletter()
{
    const FormParameters parameters { { QStringLiteral("email"), m_newsletterEmail } };
    // The answer may come after the onboarding has gone: the failure is
    // printed all the same, and kept while the flow is there to keep it.
    APIManager &api = *m_services.api;
    api.postFormRequest(QStringLiteral("appSubscribe.php"), parameters, &api,
        [flow = QPointer<OnboardingFlow>(this)](const APIResult &result) {
            const auto *error = std::get_if<APIError>(&result);
            if (!error)
                return;
            const QString message = QStringLiteral("Error: ") + error->description;
            if (flow)
                flow->m_newsletterResponseMessage = message;
            std::cout << message.toStdString() << std::endl;
        });
}
