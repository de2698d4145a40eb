/*
 * Draws one dropdown row and turns pointer and key input into changes of a shared highlight and
 * calls to the choice handler. All rows of a list share one DropdownHighlight. When it changes,
 * each row repaints and fades its chevron if it is a toggle row. A row that is now highlighted
 * while the list holds the keyboard also sends an accessibility focus event. A
 * KeyEventHandlingView child covering the row takes the keys and passes them to handleDropdownKey;
 * its FocusIn is filtered here so the highlighted row is announced once focus settles. A click
 * counts only if it is pressed and released inside the row.
 */
#include "kit/popovers/DropdownItem.h"

#include "kit/controls/KeyEventHandlingView.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

// Layout metrics in pixels, shared by sizeHint and paintEvent so that the measured size and the
// drawn layout agree.
constexpr qreal itemVerticalPadding = 8;
constexpr qreal itemHorizontalPadding = 12;
constexpr qreal itemSpacing = 8;
constexpr qreal lineSpacing = 2;
constexpr qreal iconSize = 15;
constexpr qreal accessorySize = 12;
constexpr qreal itemCornerRadius = 8;
// The default ease-in-out of the highlight's chevron.
constexpr int chevronFadeMs = 350;

QFont titleFont(bool selected)
{
    // Selected rows use demi-bold at the body size, and sizeHint measures with this same font so
    // the wider bold title still fits.
    return KitFont::system(KitFont::body().pixelSize(), selected ? QFont::DemiBold : QFont::Normal);
}

} // namespace

DropdownItem::DropdownItem(const Row &row, DropdownHighlight &hoveredDropdownItem, Handler handleDropdownAction,
                           QWidget *parent)
    : QWidget(parent)
    , m_row(row)
    , m_highlight(&hoveredDropdownItem)
    , m_handler(std::move(handleDropdownAction))
    , m_keyView(new KeyEventHandlingView([this](QKeyEvent *event) { handleDropdownKey(event); }, this))
    , m_chevronFade(new QVariantAnimation(this))
    , m_chevronOpacity(isHighlighted() ? 1.0 : 0.5)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    m_chevronFade->setDuration(chevronFadeMs);
    m_chevronFade->setEasingCurve(QEasingCurve::InOutQuad);
    // Each animation step stores the opacity and repaints; paintEvent reads m_chevronOpacity when
    // drawing the chevron.
    connect(m_chevronFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_chevronOpacity = value.toReal();
        update();
    });
    // Every row listens to the same highlight, so one change repaints both the old and the new
    // highlighted row.
    connect(m_highlight, &DropdownHighlight::changed, this, &DropdownItem::highlightChanged);
    m_keyView->installEventFilter(this);
}

bool DropdownItem::isHighlighted() const
{
    // A null highlight, once destroyed, leaves no row highlighted.
    return m_highlight && m_highlight->value() == m_row.itemID;
}

bool DropdownItem::listHasKeyboard() const
{
    const QWidget *focus = QApplication::focusWidget();
    // True only when the focused widget is a key view whose row shares this row's parent, so focus
    // anywhere in this list counts, not just in this row.
    return focus && qobject_cast<const KeyEventHandlingView *>(focus) && focus->parentWidget()
        && focus->parentWidget()->parentWidget() == parentWidget();
}

void DropdownItem::activate()
{
    // Disabled rows cannot be chosen here, just as mousePressEvent ignores presses on them.
    if (m_row.isDisabled || !m_highlight)
        return;
    m_highlight->setValue(m_row.itemID);
    choose(m_row.itemID);
}

// The highlighted row is where the keyboard is: assistive technology reads
// it as the focus moves to it.
void DropdownItem::highlightChanged()
{
    if (m_row.isToggleStyle) {
        m_chevronFade->stop();
        // Starting from the opacity drawn now lets a reversal midway fade back smoothly instead of
        // jumping.
        m_chevronFade->setStartValue(m_chevronOpacity);
        m_chevronFade->setEndValue(isHighlighted() ? 1.0 : 0.5);
        m_chevronFade->start();
    }
    update();
    // Only the newly highlighted row announces, and only while the keyboard is in this list;
    // hovering with focus elsewhere stays silent.
    if (isHighlighted() && listHasKeyboard())
        announceFocus();
}

void DropdownItem::announceFocus()
{
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// The list takes the keyboard in the key view of one of its rows, which says
// nothing: the highlighted row is announced once the focus is there.
bool DropdownItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_keyView && event->type() == QEvent::FocusIn) {
        // Queued so the announcement runs after the FocusIn has been handled and the new focus
        // widget is in place.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Sibling rows are scanned because the row whose view took focus need not be the
                // highlighted one.
                for (DropdownItem *row : parentWidget()->findChildren<DropdownItem *>(Qt::FindDirectChildrenOnly)) {
                    if (row->isHighlighted())
                        row->announceFocus();
                }
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void DropdownItem::choose(int id)
{
    // With an empty handler, choosing does nothing.
    if (m_handler)
        m_handler(id);
}

void DropdownItem::handleDropdownKey(QKeyEvent *event)
{
    if (!m_highlight)
        return;
    switch (event->key()) {
    case Qt::Key_Return:
        // Return chooses the highlighted id, which may belong to another row, since all rows share
        // the highlight.
        choose(m_highlight->value());
        break;
    case Qt::Key_Escape:
        // -1 tells the handler the list was dismissed without a choice.
        choose(-1);
        break;
    case Qt::Key_Down:
        // Down stops at lastItem: from 3 with lastItem 4 it moves to 4, and from 4 it stays. The
        // step is a plain +1, so disabled rows are not skipped.
        if (m_highlight->value() != m_row.lastItem)
            m_highlight->setValue(m_highlight->value() + 1);
        break;
    case Qt::Key_Up:
        if (m_highlight->value() > 0)
            m_highlight->setValue(m_highlight->value() - 1);
        break;
    default:
        break;
    }
}

QSize DropdownItem::sizeHint() const
{
    const QFontMetricsF title(titleFont(m_row.isSelected));
    qreal textHeight = title.height();
    qreal textWidth = title.horizontalAdvance(m_row.title);
    if (m_row.subtitle) {
        const QFontMetricsF caption(KitFont::caption());
        textHeight += lineSpacing + caption.height();
        textWidth = std::max(textWidth, caption.horizontalAdvance(*m_row.subtitle));
    }
    qreal width = iconSize + itemSpacing + textWidth + 2 * itemHorizontalPadding;
    width += (m_row.isSelected ? itemSpacing + accessorySize : 0) + (m_row.isToggleStyle ? itemSpacing + accessorySize : 0);
    const qreal height = std::max(iconSize, textHeight) + 2 * itemVerticalPadding;
    // Example: a 100-pixel title on a selected, non-toggle row gives 15+8+100+24+20 = 167, plus
    // the spare pixel 168; the extra pixel each way absorbs rounding in toSize.
    return QSizeF(width, height).toSize() + QSize(1, 1);
}

QSize DropdownItem::minimumSizeHint() const
{
    // The minimum keeps only icon and padding, 39 pixels wide; a narrower title is elided in
    // paintEvent.
    return {int(iconSize + 2 * itemHorizontalPadding), sizeHint().height()};
}

void DropdownItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor gray = Palette::color(QStringLiteral("SystemGray"));
    const bool rtl = isRightToLeft();

    if (isHighlighted()) {
        QPainterPath background;
        background.addRoundedRect(rect(), itemCornerRadius, itemCornerRadius);
        painter.fillPath(background, Palette::color(QStringLiteral("DropdownHoveredColored")));
    }

    const QRectF content = QRectF(rect()).adjusted(itemHorizontalPadding, itemVerticalPadding, -itemHorizontalPadding,
                                                   -itemVerticalPadding);
    // Lays the row out from the leading edge; in right-to-left layouts the
    // same offsets are measured from the right.
    const auto place = [&](qreal offset, qreal width, qreal height) {
        // With content spanning x 12 to 212, an icon at offset 0 and width 15 lands at x 12
        // left-to-right and at x 197 right-to-left.
        const qreal x = rtl ? content.right() - offset - width : content.left() + offset;
        return QRectF(x, content.center().y() - height / 2, width, height);
    };

    QColor iconColour = m_row.iconColor.value_or(Palette::color(QStringLiteral("PrimaryLabel")));
    if (m_row.isDisabled)
        iconColour.setAlphaF(iconColour.alphaF() * 0.5f);
    SymbolPainter::paint(painter, place(0, iconSize, iconSize), m_row.icon, iconColour);

    qreal trailing = 0;
    const auto placeTrailing = [&](const QString &symbol, qreal opacity) {
        // Accessories stack inward from the trailing edge: with content width 200, the chevron
        // takes offset 188 and the checkmark 168, leaving trailing at 40.
        const qreal offset = content.width() - trailing - accessorySize;
        QColor colour = gray;
        colour.setAlphaF(float(opacity));
        SymbolPainter::paint(painter, place(offset, accessorySize, accessorySize), symbol, colour);
        trailing += accessorySize + itemSpacing;
    };
    if (m_row.isToggleStyle)
        placeTrailing(QStringLiteral("chevron.right"), m_chevronOpacity);
    if (m_row.isSelected)
        placeTrailing(QStringLiteral("checkmark"), 1.0);

    const qreal textOffset = iconSize + itemSpacing;
    // The text gets what lies between the icon and the accessories, clamped at zero when the row
    // is narrower than that.
    const qreal textWidth = std::max<qreal>(0, content.width() - textOffset - trailing);
    const QFont title = titleFont(m_row.isSelected);
    const QFontMetricsF titleMetrics(title);
    qreal textHeight = titleMetrics.height();
    const QFontMetricsF captionMetrics(KitFont::caption());
    if (m_row.subtitle)
        textHeight += lineSpacing + captionMetrics.height();
    const QRectF text = place(textOffset, textWidth, textHeight);

    painter.setFont(title);
    painter.setPen(m_row.isDisabled ? gray : Palette::color(QStringLiteral("PrimaryLabel")));
    painter.drawText(QRectF(text.left(), text.top(), text.width(), titleMetrics.height()),
                     Qt::AlignLeading | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_row.title, Qt::ElideRight, text.width()));
    if (m_row.subtitle) {
        painter.setFont(KitFont::caption());
        painter.setPen(gray);
        painter.drawText(QRectF(text.left(), text.top() + titleMetrics.height() + lineSpacing, text.width(),
                                captionMetrics.height()),
                         Qt::AlignLeading | Qt::AlignVCenter,
                         captionMetrics.elidedText(*m_row.subtitle, Qt::ElideRight, text.width()));
    }
}

void DropdownItem::resizeEvent(QResizeEvent *event)
{
    // The key view covers the whole row so it can take focus and keys anywhere on it.
    m_keyView->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void DropdownItem::enterEvent(QEnterEvent *event)
{
    // Entering highlights the row, while leaving does nothing, so the highlight stays on the last
    // row hovered.
    if (m_highlight)
        m_highlight->setValue(m_row.itemID);
    QWidget::enterEvent(event);
}

void DropdownItem::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton && !m_row.isDisabled;
    // The pointer is over this row whether or not an enter event came first.
    if (m_pressed && m_highlight)
        m_highlight->setValue(m_row.itemID);
}

void DropdownItem::mouseReleaseEvent(QMouseEvent *event)
{
    const bool pressed = std::exchange(m_pressed, false);
    // A release counts only after a left press on an enabled row and inside its bounds, so
    // dragging off cancels it. It chooses the highlighted id, which the press set to this row.
    if (pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_highlight)
        choose(m_highlight->value());
}

void DropdownItem::changeEvent(QEvent *event)
{
    // Colours are looked up at paint time, so a repaint is enough to follow a palette change.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QWidget::changeEvent(event);
}
