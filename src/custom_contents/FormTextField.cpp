#include "custom_contents/FormTextField.h"

#include "custom_contents/ContentParts.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

using ContentParts::gray;

namespace {

constexpr qreal fieldRadius = 8;
// 30 high, with 6 around it.
constexpr int inputHeight = 30 + 2 * 6;
constexpr int plainPadding = 10;

} // namespace

FormTextField::FormTextField(Style style, const QString &placeholder, QWidget *parent)
    : QLineEdit(parent)
    , m_style(style)
{
    setFrame(false);
    setPlaceholderText(placeholder);
    // A screen reader names the field by what it asks for; a label over it names it better.
    setAccessibleName(placeholder);
    setFont(m_style == Style::Input ? KitFont::system(13) : KitFont::body());
    if (m_style == Style::Input)
        setTextMargins(6 + 8, 0, 6, 0);
    else
        setTextMargins(plainPadding, plainPadding, plainPadding, plainPadding);
    applyColours();
}

void FormTextField::setMarked(bool marked)
{
    if (marked == m_marked)
        return;
    m_marked = marked;
    update();
}

QColor FormTextField::outlineColor() const
{
    if (m_style == Style::Input)
        return m_marked ? Palette::color(QStringLiteral("SystemRed")) : gray(0.3f);
    return gray(0.2f);
}

QSize FormTextField::sizeHint() const
{
    const QSize hint = QLineEdit::sizeHint();
    return m_style == Style::Input ? QSize(hint.width(), inputHeight) : hint;
}

QSize FormTextField::minimumSizeHint() const
{
    const QSize hint = QLineEdit::minimumSizeHint();
    return m_style == Style::Input ? QSize(hint.width(), inputHeight) : hint;
}

void FormTextField::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), fieldRadius, fieldRadius);
        painter.fillPath(
            shape, m_style == Style::Input ? Palette::color(QStringLiteral("OnboardingButton")) : gray(0.1f));
        painter.strokePath(shape, QPen(outlineColor(), 1));
    }
    QLineEdit::paintEvent(event);
}

void FormTextField::changeEvent(QEvent *event)
{
    // A new desktop palette reaches a field in a window as a palette change;
    // colours set again that are already set change nothing.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    QLineEdit::changeEvent(event);
}

// The text in the appearance's primary colour: the fields stand on a light
// fill in the light appearance and on a dark one in the dark.
void FormTextField::applyColours()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, Palette::color(QStringLiteral("PrimaryText")));
    colours.setColor(QPalette::PlaceholderText, Palette::color(QStringLiteral("SystemGray")));
    setPalette(colours);
}
