/*
 * Builds the last page's titles and a column of toggle rows. Each row reads its value from the
 * flow or a stored setting and writes the opposite when clicked. Which rows appear is decided
 * once, in the constructor, from the flow's app focus. The flow reloads its state each time the
 * application shows the page, and the rows follow its personalizeStateChanged. A request from the
 * flow opens the newsletter alert, whose result either subscribes or switches the row off.
 */
#include "onboarding/PersonalizePage.h"

#include "items/SettingsKeys.h"
#include "onboarding/CinematicText.h"
#include "onboarding/CustomOptionToggle.h"
#include "onboarding/NewsletterAlert.h"
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingStyle.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include <functional>

namespace {

// The outer padding of the option rows.
constexpr int rowInset = 40;

} // namespace

PersonalizePage::PersonalizePage(OnboardingFlow &flow, QWidget *parent)
    : QWidget(parent)
    , m_flow(flow)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Title, 10 of space, subtitle, then 50 before the rows.
    layout->addWidget(CinematicText::title(*flow.services().scheduler, QStringLiteral("Personalize Your Setup"), this),
        0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(CinematicText::subtitle(*flow.services().scheduler,
                          QStringLiteral("Additional settings for a better\n experience."), 1.0, this),
        0, Qt::AlignHCenter);
    layout->addSpacing(50);

    // The rows have their own layout, inset 40 on each side.
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(rowInset, 0, rowInset, 0);
    layout->addLayout(m_rows);

    addFlowRow({ QStringLiteral("Launch Vantrel on Boot"),
                   QStringLiteral("Ensure Vantrel starts every time you boot your Mac."), QStringLiteral("power") },
        &OnboardingFlow::launchAtLogin, &OnboardingFlow::setLaunchAtLogin);
    // Read only here, so a later change of focus neither adds nor removes these two rows.
    if (flow.appFocus() == QLatin1String("Custom")) {
        addFlowRow({ QStringLiteral("Disable Native Dock (Dock-less mode)"),
                       QStringLiteral("Completely disable the native macOS dock, preventing it from reappearing with "
                                      "mouse movement."),
                       QStringLiteral("minus.circle") },
            &OnboardingFlow::disableNativeDock, &OnboardingFlow::setDisableNativeDock);
        addAutoHideRow();
    }
    // The last row takes no spacing after it.
    addFlowRow({ QStringLiteral("Sign up for our newsletter"),
                   QStringLiteral("Receive notifications and emails about relevant news and updates to Vantrel.)"),
                   QStringLiteral("envelope") },
        &OnboardingFlow::newsletter, &OnboardingFlow::setNewsletter, false);
    connect(&flow, &OnboardingFlow::newsletterAlertRequested, this, &PersonalizePage::showNewsletterAlert);
    layout->addStretch();
}

CustomOptionToggle *PersonalizePage::addRow(const CustomOptionToggle::Option &option, bool padded)
{
    auto *row = new CustomOptionToggle(option, this);
    m_rows->addWidget(row);
    // Each padded row is followed by 16 of space.
    if (padded)
        m_rows->addSpacing(OnboardingStyle::defaultPadding);
    return row;
}

// A row showing a value of the flow now and after every change; a click
// writes the opposite.
void PersonalizePage::addFlowRow(const CustomOptionToggle::Option &option, bool (OnboardingFlow::*read)() const,
    void (OnboardingFlow::*write)(bool), bool padded)
{
    CustomOptionToggle *row = addRow(option, padded);
    // Binds the member functions to the flow, so value() and setValue(bool) call them on it.
    const auto value = std::bind_front(read, &m_flow);
    const auto setValue = std::bind_front(write, &m_flow);
    row->setOn(value());
    // Writes the opposite of what the row shows; the shown state is set again from the flow's
    // signal.
    connect(row, &QAbstractButton::clicked, this, [row, setValue] { setValue(!row->isOn()); });
    // Connected with the row as context, so the connection ends with the row.
    connect(&m_flow, &OnboardingFlow::personalizeStateChanged, row, [row, value] { row->setOn(value()); });
}

// Auto-hide is the stored "CustomDockRevealOnHover"; other windows are kept out
// of the dock's strip exactly while the dock stays shown.
void PersonalizePage::addAutoHideRow()
{
    CustomOptionToggle *row
        = addRow({ QStringLiteral("Automatically Hide and Show the Dock"),
                     QStringLiteral("Automatically hide the dock when not in use, and show it again "
                                    "when you move the mouse to the edge of the screen."),
                     QStringLiteral("dock.arrow.down.rectangle") },
            true);
    UserDefaults &defaults = *m_flow.services().defaults;
    Setting<bool> onlyRevealOnHover(Keys::customDockRevealOnHover, defaults);
    row->setOn(onlyRevealOnHover());
    connect(row, &QAbstractButton::clicked, this,
        [onlyRevealOnHover, row]() mutable { onlyRevealOnHover.setValue(!row->isOn()); });
    // On each change, the screen-space key is written as the opposite before the row is updated,
    // so the two stored keys stay inverse.
    onlyRevealOnHover.onChanged(row, [onlyRevealOnHover, row, &defaults] {
        const bool on = onlyRevealOnHover();
        Setting<bool>(Keys::customDockReserveScreenSpace, defaults).setValue(!on);
        row->setOn(on);
    });
}

void PersonalizePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows caused by the application reload the flow's state; spontaneous ones from the
    // window system do not.
    if (!event->spontaneous())
        m_flow.loadPersonalizeState();
}

// "Sign Up" sends the address; any other way out switches the row off again.
// The typed address stays for the next time.
void PersonalizePage::showNewsletterAlert()
{
    // A second request while an alert is open does nothing. The pointer turns null once a closed
    // alert is deleted.
    if (m_alert && m_alert->isVisible())
        return;
    m_alert = new NewsletterAlert(m_flow.newsletterEmail(), this);
    m_alert->setAttribute(Qt::WA_DeleteOnClose);
    // Each edit goes to the flow at once, so the address outlives the alert.
    connect(m_alert, &NewsletterAlert::emailEdited, &m_flow, &OnboardingFlow::setNewsletterEmail);
    connect(m_alert, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted)
            m_flow.subscribeToNewsletter();
        else
            m_flow.setNewsletter(false);
    });
    // open() returns at once; the result arrives through finished.
    m_alert->open();
}
