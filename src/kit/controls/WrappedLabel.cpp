/*
 * Caches heightForWidth answers in a four-slot ring keyed by width, valid only for the Shape last
 * seen. A changed text, font or margin is caught by comparing the whole Shape on each query, and
 * font or style change events clear the cache too.
 */
#include "kit/controls/WrappedLabel.h"

#include <QEvent>

#include <algorithm>

WrappedLabel::WrappedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

int WrappedLabel::heightForWidth(int width) const
{
    // Comparing the whole shape catches setText and the like, which reach this label as no event.
    if (const Shape now = shape(); now != m_shape) {
        m_shape = now;
        forgetHeights();
    }
    const auto known = std::find_if(
        m_heights.begin(), m_heights.end(), [width](const Height &height) { return height.width == width; });
    if (known != m_heights.end())
        return known->height;
    // Slots are reused in turn: after widths 100, 200, 300 and 400, a fifth width replaces the
    // entry for 100.
    Height &replaced = m_heights[m_oldest];
    m_oldest = (m_oldest + 1) % m_heights.size();
    replaced = { width, QLabel::heightForWidth(width) };
    return replaced.height;
}

// Font metrics also follow the style and the screen, which reach a label as these.
void WrappedLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetHeights();
    QLabel::changeEvent(event);
}

WrappedLabel::Shape WrappedLabel::shape() const
{
    return { text(), font(), alignment(), margin(), indent(), wordWrap(), frameWidth(), contentsMargins() };
}

void WrappedLabel::forgetHeights() const
{
    // A width of -1 marks a slot as empty.
    m_heights.fill(Height());
    m_oldest = 0;
}
