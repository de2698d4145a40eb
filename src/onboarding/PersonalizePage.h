#pragma once

#include "onboarding/CustomOptionToggle.h"
#include "onboarding/NewsletterAlert.h"

#include <QPointer>
#include <QWidget>

class OnboardingFlow;
class QVBoxLayout;

// The last page of the onboarding: launch at login, and for the custom dock
// Dock-less mode and auto-hide, then the newsletter. Launch at login and
// Dock-less mode start from the system's state each time the page is shown
// and take effect at Finish; auto-hide is written at once.
class PersonalizePage : public QWidget {
    Q_OBJECT
public:
    explicit PersonalizePage(OnboardingFlow &flow, QWidget *parent = nullptr);

    NewsletterAlert *newsletterAlert() const { return m_alert; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CustomOptionToggle *addRow(const CustomOptionToggle::Option &option, bool padded);
    void addFlowRow(const CustomOptionToggle::Option &option, bool (OnboardingFlow::*read)() const,
        void (OnboardingFlow::*write)(bool), bool padded = true);
    void addAutoHideRow();
    void showNewsletterAlert();

    OnboardingFlow &m_flow;
    QVBoxLayout *m_rows;
    QPointer<NewsletterAlert> m_alert;
};
