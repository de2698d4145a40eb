#pragma once

#include <QImage>
#include <QWidget>

class OnboardingFlow;
class PageDots;
class QAbstractButton;
class QShortcut;

// The bar under the pages: Back (also Backspace; dimmed and disabled on the first
// page, where it does nothing), a dot per page, and Continue (also Return), which
// reads "Finish" on the last page and is disabled on the dock choice, whose
// cards take Return themselves. Tab reaches both buttons; Space clicks them.
class OnboardingNavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingNavigationBar(OnboardingFlow &flow, QWidget *parent = nullptr);

    QAbstractButton *backButton() const;
    QAbstractButton *continueButton() const;
    PageDots *dots() const { return m_dots; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class BackButton;
    class ContinueButton;

    void followPage();

    OnboardingFlow &m_flow;
    BackButton *m_back;
    PageDots *m_dots;
    ContinueButton *m_continue;
    QShortcut *m_returnKey;
    QImage m_shape;
};
