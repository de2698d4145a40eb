#pragma once

#include <QWidget>

class AnimatedBackground;
class OnboardingFlow;
class OnboardingNavigationBar;
struct PaneServices;

// The first-run onboarding: four pages over a drifting background (welcome,
// dock choice, presets, personalise) and the bar that moves between them.
// Each page is built anew whenever it is shown, so its titles play again,
// while the choices stay in the flow. A page comes in scaling up and fading
// in and goes out fading, over 1 s.
class OnboardingView : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingView(const PaneServices &services, QWidget *parent = nullptr);

    OnboardingFlow &flow() const { return *m_flow; }
    // The page shown now; during a change, the one coming in.
    QWidget *currentPage() const { return m_page; }
    OnboardingNavigationBar *navigationBar() const { return m_navigationBar; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class PageArea;

    QWidget *createPage(int page);
    void showPage();

    OnboardingFlow *m_flow;
    AnimatedBackground *m_background;
    PageArea *m_pageArea;
    OnboardingNavigationBar *m_navigationBar;
    QWidget *m_page = nullptr;
    int m_pageIndex = 0;
};
