/*
 * A segmented picker drawn as a row of capsules, one per option string, each with an optional
 * symbol and a capitalised label. segmentRects lays the segments out from the font metrics and
 * mirrors them right to left; painting, hit-testing, sizing and segmentRect all work from that
 * layout. Clicks and arrow keys go through chooseSegment, which calls setSelection and then emits
 * activated, while setSelection alone repaints and tells assistive technology which segments
 * became checked or unchecked. A click counts only if press and release land on the same segment.
 */
#include "kit/controls/CustomSegmentedPicker.h"

#include "kit/controls/FocusRing.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qreal pickerHorizontalPadding = 16;
constexpr qreal pickerVerticalPadding = 6;
constexpr qreal pickerCornerRadius = 20;
constexpr qreal segmentSpacing = 8;
constexpr qreal labelSpacing = 6;
constexpr qreal pickerSymbolSize = 13;

QFont segmentFont()
{
    return KitFont::system(12, QFont::Light);
}

qreal labelWidth(const QString &option)
{
    const qreal text = QFontMetricsF(segmentFont()).horizontalAdvance(CustomSegmentedPicker::capitalized(option));
    // An option with a symbol gets 13 for the symbol plus 6 of spacing before its text; one
    // without gets the text width alone.
    return CustomSegmentedPicker::segmentIconName(option).isEmpty() ? text : pickerSymbolSize + labelSpacing + text;
}

qreal segmentHeight()
{
    // Whichever is taller, the 13-point symbol or a line of the font, plus 6 above and below.
    return std::max(pickerSymbolSize, QFontMetricsF(segmentFont()).height()) + 2 * pickerVerticalPadding;
}

} // namespace

CustomSegmentedPicker::CustomSegmentedPicker(const QStringList &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::setCornerRadius(this, FocusRing::capsule);
}

void CustomSegmentedPicker::setSelection(const QString &selection)
{
    if (selection == m_selection)
        return;
    // The old index is read before the selection changes, so both the unchecked and the newly
    // checked segment are announced; a selection that is not among the options gives −1, which
    // announceChecked skips.
    const int before = int(m_options.indexOf(m_selection));
    m_selection = selection;
    update();
    announceChecked(before);
    announceChecked(int(m_options.indexOf(m_selection)));
}

// A segment checked or unchecked is told to assistive technology, which reads
// the segments as a group of radio buttons.
void CustomSegmentedPicker::announceChecked(int index) const
{
    if (index < 0 || !QAccessible::isActive())
        return;
    // queryAccessibleInterface takes a non-const object, hence the cast from this const method.
    QAccessibleInterface *picker = QAccessible::queryAccessibleInterface(const_cast<CustomSegmentedPicker *>(this));
    QAccessibleInterface *segment = picker ? picker->child(index) : nullptr;
    if (!segment)
        return;
    QAccessible::State checked;
    // The event's state names the flag that changed, checked; the segment's own interface reports
    // whether it is now on or off.
    checked.checked = true;
    QAccessibleStateChangeEvent event(segment, checked);
    QAccessible::updateAccessibility(&event);
}

QString CustomSegmentedPicker::segmentIconName(const QString &option)
{
    static const QHash<QString, QString> symbols{
        {QStringLiteral("left"), QStringLiteral("arrow.left.circle.fill")},
        {QStringLiteral("bottom"), QStringLiteral("arrow.down.circle.fill")},
        {QStringLiteral("right"), QStringLiteral("arrow.right.circle.fill")},
        {QStringLiteral("genie"), QStringLiteral("wand.and.stars")},
        {QStringLiteral("scale"), QStringLiteral("arrow.up.and.down")},
        {QStringLiteral("suck"), QStringLiteral("sparkles")},
        {QStringLiteral("circle"), QStringLiteral("circle")},
        {QStringLiteral("square"), QStringLiteral("square")},
        {QStringLiteral("small"), QStringLiteral("textformat.size.smaller")},
        {QStringLiteral("medium"), QStringLiteral("textformat.size")},
        {QStringLiteral("large"), QStringLiteral("textformat.size.larger")},
        {QStringLiteral("digital"), QStringLiteral("number")},
        {QStringLiteral("analog"), QStringLiteral("clock")},
    };
    // The key is lower-cased, so "Left" and "LEFT" find the same symbol; any other option gives an
    // empty string and is drawn without a symbol.
    return symbols.value(option.toLower());
}

QString CustomSegmentedPicker::capitalized(const QString &text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &character : result) {
        if (wordStart && !character.isSpace())
            character = character.toUpper();
        // A new word begins after any whitespace: "slide IN" becomes "Slide In", and "GENIE"
        // becomes "Genie".
        wordStart = character.isSpace();
    }
    return result;
}

QList<QRectF> CustomSegmentedPicker::segmentRects() const
{
    QList<QRectF> rects;
    const qreal height = segmentHeight();
    // Segments are centred vertically when the widget is taller than they are.
    const qreal top = (this->height() - height) / 2;
    qreal x = 0;
    for (const QString &option : m_options) {
        const qreal width = labelWidth(option) + 2 * pickerHorizontalPadding;
        rects << QRectF(x, top, width, height);
        // Segments 60 and 80 wide start at x 0 and x 68, with 8 between them.
        x += width + segmentSpacing;
    }
    if (isRightToLeft()) {
        for (QRectF &rect : rects)
            rect.moveLeft(width() - rect.right());
    }
    return rects;
}

QRectF CustomSegmentedPicker::segmentRect(int index) const
{
    // An index outside the list gives an empty rectangle.
    return segmentRects().value(index);
}

int CustomSegmentedPicker::segmentAt(QPointF position) const
{
    const QList<QRectF> rects = segmentRects();
    for (int index = 0; index < rects.size(); ++index) {
        if (rects.at(index).contains(position))
            return index;
    }
    // A point in the gap between segments, or outside them all, hits no segment.
    return -1;
}

QSize CustomSegmentedPicker::sizeHint() const
{
    qreal width = 0;
    for (const QString &option : m_options)
        width += labelWidth(option) + 2 * pickerHorizontalPadding;
    // n segments have n − 1 gaps between them; no options give width 0, not −8.
    width += segmentSpacing * std::max<qsizetype>(0, m_options.size() - 1);
    // One extra pixel each way is added on top of the size converted from fractional widths.
    return QSizeF(width, segmentHeight()).toSize() + QSize(1, 1);
}

QSize CustomSegmentedPicker::minimumSizeHint() const
{
    // The minimum equals the preferred size, so a layout cannot squeeze the segments.
    return sizeHint();
}

void CustomSegmentedPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(segmentFont());
    const bool dark = Appearance::isDark();
    const QColor gray = Palette::color(QStringLiteral("SystemGray"), dark);
    const QList<QRectF> rects = segmentRects();
    for (int index = 0; index < rects.size(); ++index) {
        const QString &option = m_options.at(index);
        const QRectF &segment = rects.at(index);
        // The match is exact and case-sensitive, unlike the symbol lookup.
        const bool selected = option == m_selection;

        QColor fill = gray;
        fill.setAlphaF(0.2f);
        if (selected)
            fill = dark ? Qt::white : Qt::black;
        // Selected segments are filled black in light mode and white in dark mode, and the text
        // takes the opposite colour; unselected text is black in light and white in dark.
        const QColor text = selected == dark ? Qt::black : Qt::white;
        const QColor symbol = selected ? Palette::color(QStringLiteral("SystemBlue"), dark) : gray;

        // The corner radius is capped at half the height, so each segment's ends are full
        // semicircles.
        const qreal radius = std::min(pickerCornerRadius, segment.height() / 2);
        QPainterPath capsule;
        capsule.addRoundedRect(segment, radius, radius);
        painter.fillPath(capsule, fill);

        const QRectF content = segment.adjusted(pickerHorizontalPadding, pickerVerticalPadding, -pickerHorizontalPadding, -pickerVerticalPadding);
        qreal x = content.left();
        const QString symbolName = segmentIconName(option);
        if (!symbolName.isEmpty()) {
            SymbolPainter::paint(painter, QRectF(x, content.center().y() - pickerSymbolSize / 2, pickerSymbolSize, pickerSymbolSize),
                                 symbolName, symbol);
            x += pickerSymbolSize + labelSpacing;
        }
        painter.setPen(text);
        // The label starts after the symbol and its spacing, or at the content's left edge when
        // there is no symbol.
        painter.drawText(QRectF(x, content.top(), content.right() - x, content.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, capitalized(option));
    }
}

void CustomSegmentedPicker::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on a segment is recorded and accepted; other presses go on to the parent.
    m_pressedSegment = event->button() == Qt::LeftButton ? segmentAt(event->position()) : -1;
    event->setAccepted(m_pressedSegment >= 0);
}

void CustomSegmentedPicker::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = std::exchange(m_pressedSegment, -1);
    // The pressed segment is cleared whatever happens; dragging off the pressed segment before
    // release cancels the click.
    if (event->button() != Qt::LeftButton || pressed < 0 || segmentAt(event->position()) != pressed)
        return;
    chooseSegment(pressed);
}

void CustomSegmentedPicker::chooseSegment(int index)
{
    // A public caller may pass any index; one out of range does nothing.
    if (index < 0 || index >= m_options.size())
        return;
    const QString option = m_options.at(index);
    setSelection(option);
    // activated goes out even when the option was already selected, although setSelection then
    // returns early.
    emit activated(option);
}

// The arrow keys choose the segment beside the selected one, in the order the
// segments are drawn.
void CustomSegmentedPicker::keyPressEvent(QKeyEvent *event)
{
    // Right to left swaps the meaning of Left and Right so the keys follow the drawn order; Up and
    // Down always mean back and forward.
    const bool back = event->key() == (isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) || event->key() == Qt::Key_Up;
    const bool forward = event->key() == (isRightToLeft() ? Qt::Key_Left : Qt::Key_Right) || event->key() == Qt::Key_Down;
    if ((!back && !forward) || m_options.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int current = int(m_options.indexOf(m_selection));
    // With no option selected, either key picks the first segment. The index is clamped rather
    // than wrapped, so a key at an end leaves next equal to current and nothing happens.
    const int next = current < 0 ? 0 : std::clamp(current + (forward ? 1 : -1), 0, int(m_options.size()) - 1);
    if (next != current)
        chooseSegment(next);
}

void CustomSegmentedPicker::changeEvent(QEvent *event)
{
    // Colours are read from the palette at paint time, so a repaint is all a palette change needs.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QWidget::changeEvent(event);
}
