/*
 * Slides between two pages on a spring driven by m_progress, which runs from 0 to 1.
 * setCurrentStep shows the incoming page and starts the spring. Every value the spring produces,
 * and every resize, goes through place, which positions both pages side by side, m_distance apart.
 * Once the spring settles, place hides the page that is off screen. Height comes from whichever
 * pages are visible, so it is the taller of the two during a slide and the current page's height
 * afterwards.
 */
#include "themes/SlidingSteps.h"

#include "dock/geometry/AnimatedValue.h"

#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr double springResponse = 0.4;
constexpr double springDamping = 0.9;

} // namespace

SlidingSteps::SlidingSteps(QWidget *first, QWidget *second, double distance, QWidget *parent)
    : QWidget(parent)
    , m_first(first)
    , m_second(second)
    , m_distance(distance)
    , m_progress(new AnimatedValue(0, true, this))
{
    // The pages become children so their geometry is relative to this widget; the second waits
    // hidden because step 0 shows first.
    m_first->setParent(this);
    m_second->setParent(this);
    m_second->hide();
    connect(m_progress, &AnimatedValue::valueChanged, this, &SlidingSteps::place);
}

void SlidingSteps::setCurrentStep(int step)
{
    // Any nonzero step maps to the second page. Going from 1 to 2 therefore only records the
    // number, with no slide.
    const int shown = step == 0 ? 0 : 1;
    if (shown == (m_step == 0 ? 0 : 1)) {
        m_step = step;
        return;
    }
    m_step = step;
    // The incoming page is shown before the spring starts so it is visible from the first frame.
    // updateGeometry follows because two visible pages change heightForWidth.
    page(shown)->show();
    m_progress->springTo(shown, springResponse, springDamping);
    place();
    updateGeometry();
    emit stepAppeared(shown);
}

int SlidingSteps::pageHeight(QWidget *page, int width) const
{
    return page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height();
}

int SlidingSteps::heightForWidth(int width) const
{
    int height = 0;
    // Hidden pages do not count, so while both are shown the height is the taller page's height.
    for (QWidget *each : {m_first, m_second}) {
        if (!each->isHidden())
            height = std::max(height, pageHeight(each, width));
    }
    return height;
}

QSize SlidingSteps::sizeHint() const
{
    const int width = std::max(m_first->sizeHint().width(), m_second->sizeHint().width());
    return {width, heightForWidth(width)};
}

QSize SlidingSteps::minimumSizeHint() const
{
    return {0, heightForWidth(width())};
}

void SlidingSteps::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void SlidingSteps::place()
{
    const double progress = m_progress->value();
    // With a distance of 650 and progress at 0.5, the first page sits at x = −325 and the second
    // at x = 325.
    const int x1 = int(-m_distance * progress);
    const int x2 = int(m_distance * (1 - progress));
    m_first->setGeometry(x1, 0, width(), pageHeight(m_first, width()));
    m_second->setGeometry(x2, 0, width(), pageHeight(m_second, width()));

    // Once the spring has settled only the current step stays on screen.
    if (progress == m_progress->target()) {
        page(progress == 0 ? 1 : 0)->hide();
        updateGeometry();
    }
}
