#include "onboarding/OnboardingView.h"

#include "kit/controls/ClearScrollArea.h"
#include "onboarding/AnimatedBackground.h"
#include "onboarding/AnimatedNumber.h"
#include "onboarding/ChooseDockPage.h"
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingNavigationBar.h"
#include "onboarding/OnboardingStyle.h"
#include "onboarding/PageTransitionEffect.h"
#include "onboarding/PersonalizePage.h"
#include "onboarding/PresetsPage.h"
#include "onboarding/WelcomePage.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

const AnimatedNumber::Curve pageTransition = AnimatedNumber::Curve::easeInOut(1.0);

PageTransitionEffect *transitionEffect(QWidget *page)
{
    auto *effect = qobject_cast<PageTransitionEffect *>(page->graphicsEffect());
    if (!effect) {
        effect = new PageTransitionEffect;
        page->setGraphicsEffect(effect);
    }
    return effect;
}

// Moves a page's transition from 0 to 1 over 1 s, replacing the one it had.
void runTransition(Scheduler &scheduler, QWidget *page, std::function<void(PageTransitionEffect *, qreal)> apply,
    std::function<void()> finished)
{
    qDeleteAll(page->findChildren<AnimatedNumber *>(Qt::FindDirectChildrenOnly));
    auto *progress = new AnimatedNumber(scheduler, 0, page);
    QObject::connect(progress, &AnimatedNumber::valueChanged, page, [page, progress, apply, finished] {
        apply(transitionEffect(page), progress->value());
        if (progress->value() >= 1) {
            progress->deleteLater();
            finished();
        }
    });
    progress->animateTo(1, pageTransition);
}

} // namespace

// Holds the pages, each filling it; a page going out stays on top of the
// new one until it has faded.
class OnboardingView::PageArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        for (QWidget *page : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            page->setGeometry(rect());
    }
};

OnboardingView::OnboardingView(const PaneServices &services, QWidget *parent)
    : QWidget(parent)
    , m_flow(new OnboardingFlow(services, this))
    , m_background(new AnimatedBackground(*services.scheduler, services.windowPictures, this))
    , m_pageArea(new PageArea(this))
    , m_navigationBar(new OnboardingNavigationBar(*m_flow, this))
{
    auto *layout = new QVBoxLayout(this);
    const int padding = OnboardingStyle::defaultPadding;
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(OnboardingStyle::defaultSpacing);
    layout->addWidget(m_pageArea, 1);
    layout->addWidget(m_navigationBar);
    m_background->lower();

    m_page = createPage(m_pageIndex);
    m_page->show();
    connect(m_flow, &OnboardingFlow::currentPageChanged, this, &OnboardingView::showPage);
}

void OnboardingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
}

// A page in its frame, padded but for the welcome page. A window too low for
// the page (a small screen, a dock below) scrolls it: it keeps its own
// height, never overlapping itself or running under the navigation bar.
QWidget *OnboardingView::createPage(int page)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    const int padding = page == OnboardingFlow::Welcome ? 0 : OnboardingStyle::defaultPadding;
    layout->setContentsMargins(padding, padding, padding, padding);
    switch (page) {
    case OnboardingFlow::Welcome:
        layout->addWidget(new WelcomePage(*m_flow->services().scheduler, content));
        break;
    case OnboardingFlow::ChooseDock:
        layout->addWidget(new ChooseDockPage(*m_flow, content));
        break;
    case OnboardingFlow::Presets:
        layout->addWidget(new PresetsPage(*m_flow, content));
        break;
    default:
        layout->addWidget(new PersonalizePage(*m_flow, content));
        break;
    }
    auto *frame = new QWidget(m_pageArea);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(clearScrollArea(content, frame));
    frame->setGeometry(m_pageArea->rect());
    return frame;
}

// The page going out takes no more input and fades away; the new one scales
// up and fades in, and is drawn directly again once it is there.
void OnboardingView::showPage()
{
    QWidget *leaving = m_page;
    leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (QWidget *focus = leaving->focusWidget())
        focus->clearFocus();
    const qreal shown = transitionEffect(leaving)->opacity();
    runTransition(
        *m_flow->services().scheduler, leaving,
        [shown](PageTransitionEffect *effect, qreal t) { effect->setOpacity(shown * (1 - t)); },
        [leaving] { leaving->deleteLater(); });

    // Later pages lie above earlier ones.
    const int previous = m_pageIndex;
    m_pageIndex = m_flow->currentPage();
    QWidget *page = m_page = createPage(m_pageIndex);
    if (m_pageIndex < previous)
        page->stackUnder(leaving);
    PageTransitionEffect *effect = transitionEffect(page);
    effect->setScale(0);
    effect->setOpacity(0);
    page->show();
    runTransition(
        *m_flow->services().scheduler, page,
        [](PageTransitionEffect *effect, qreal t) {
            effect->setScale(t);
            effect->setOpacity(t);
        },
        [page] { page->setGraphicsEffect(nullptr); });
}

QSize OnboardingView::sizeHint() const
{
    return QSize(900, 650);
}
