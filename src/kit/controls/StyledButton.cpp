/*
 * Draws a fixed-size push button as a rounded rectangle with an optional symbol before its text;
 * all colours and metrics come from a ButtonStyle. The pressed and released signals animate a
 * press amount between 0 and 1. On every paint the style turns that amount and the current light
 * or dark appearance into a Look.
 */
#include "kit/controls/StyledButton.h"

#include "kit/controls/FocusRing.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
constexpr qreal symbolSpacing = 6;
}

StyledButton::StyledButton(const QString &text, std::unique_ptr<ButtonStyle> style, QWidget *parent)
    : QAbstractButton(parent)
    , m_style(std::move(style))
    , m_pressAnimation(new QVariantAnimation(this))
{
    setText(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The focus ring follows the capsule outline rather than the default radius.
    FocusRing::setCornerRadius(this, FocusRing::capsule);
    m_pressAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_pressAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_pressed = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::pressed, this, [this] { pressChanged(true); });
    connect(this, &QAbstractButton::released, this, [this] { pressChanged(false); });
}

StyledButton::~StyledButton() = default;

void StyledButton::setSymbol(const QString &symbolName, const QString &tintColorName)
{
    m_symbol = symbolName;
    m_symbolTint = tintColorName;
    updateGeometry();
    update();
}

void StyledButton::pressChanged(bool down)
{
    const qreal target = down ? 1.0 : 0.0;
    m_pressAnimation->stop();
    const auto duration = m_style->pressDuration();
    // A style with no press duration snaps straight to pressed or released.
    if (duration.count() <= 0) {
        m_pressed = target;
        update();
        return;
    }
    // Starting from the current amount lets a quick release reverse a half-finished press
    // smoothly.
    m_pressAnimation->setStartValue(m_pressed);
    m_pressAnimation->setEndValue(target);
    m_pressAnimation->setDuration(int(duration.count()));
    m_pressAnimation->start();
}

QSize StyledButton::sizeHint() const
{
    const QFontMetricsF metrics(m_style->font());
    qreal width = metrics.horizontalAdvance(text());
    if (!m_symbol.isEmpty())
        width += metrics.height() + (text().isEmpty() ? 0 : symbolSpacing);
    const QMarginsF padding = m_style->padding();
    return QSizeF(width + padding.left() + padding.right(), metrics.height() + padding.top() + padding.bottom())
        .toSize() + QSize(1, 1);
}

QSize StyledButton::minimumSizeHint() const
{
    // With a fixed size policy, the button never shrinks below its natural size.
    return sizeHint();
}

void StyledButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ButtonStyle::Look look = m_style->look(m_pressed, Appearance::isDark());

    // The border is a 1 pt line centred on the capsule's edge, kept inside the widget.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Heights up to twice the style's corner radius give a full capsule.
    const qreal radius = std::min(ButtonStyle::cornerRadius, capsule.height() / 2);
    QPainterPath path;
    path.addRoundedRect(capsule, radius, radius);
    painter.fillPath(path, look.fill);
    painter.strokePath(path, QPen(look.border, 1));

    const QFontMetricsF metrics(m_style->font());
    const qreal symbolSize = m_symbol.isEmpty() ? 0 : metrics.height();
    const qreal spacing = m_symbol.isEmpty() || text().isEmpty() ? 0 : symbolSpacing;
    const qreal contentWidth = symbolSize + spacing + metrics.horizontalAdvance(text());
    // Symbol and text are centred as one block, and the text is then drawn left-aligned from where
    // the symbol ends.
    qreal x = (width() - contentWidth) / 2;
    if (!m_symbol.isEmpty()) {
        const QColor tint = m_symbolTint.isEmpty() ? look.foreground : Palette::color(m_symbolTint);
        SymbolPainter::paint(painter, QRectF(x, (height() - symbolSize) / 2, symbolSize, symbolSize), m_symbol, tint);
        x += symbolSize + spacing;
    }
    painter.setFont(m_style->font());
    painter.setPen(look.foreground);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void StyledButton::changeEvent(QEvent *event)
{
    // The look is recomputed from the appearance on every paint, so an application palette change
    // only needs a repaint.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}
