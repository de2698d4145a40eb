/*
 * Lays out the banner card as symbol, text column and close button in one row, and paints its
 * rounded background and outline itself. setContent stores the symbol and tint names rather than a
 * finished pixmap, so applyColours can render the symbol again and recolour the texts whenever the
 * palette changes. A left-button release on the card emits tapped, and the close button's click is
 * passed on as closeClicked.
 */
#include "main_window/BannerCard.h"

#include "kit/controls/CloseButton.h"
#include "kit/controls/PlainLabel.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal bannerCornerRadius = 16;
constexpr int symbolSize = 24;

} // namespace

BannerCard::BannerCard(QWidget *parent)
    : QWidget(parent)
    , m_symbol(new QLabel)
    , m_title(PlainLabel::wrapped(QString(), KitFont::headline()))
    , m_message(PlainLabel::wrapped(QString(), KitFont::system(11)))
    , m_closeButton(new CloseButton(this))
{
    m_symbol->setFixedSize(symbolSize, symbolSize);
    // The close button handles its own mouse events, so its click reaches listeners only through
    // this forwarded signal, never as tapped.
    connect(m_closeButton, &QAbstractButton::clicked, this, &BannerCard::closeClicked);

    auto *text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(4);
    text->addWidget(m_title);
    text->addWidget(m_message);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(16);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    // Stretch 1 gives the text column all spare width, so the symbol and the close button keep
    // their sizes.
    row->addLayout(text, 1);
    row->addWidget(m_closeButton, 0, Qt::AlignVCenter);
}

void BannerCard::setContent(
    const QString &symbolName, const QString &tintName, const QString &title, const QString &message)
{
    m_symbolName = symbolName;
    m_tintName = tintName;
    m_title->setText(title);
    m_message->setText(message);
    applyColours();
}

QString BannerCard::title() const
{
    return m_title->text();
}

QString BannerCard::message() const
{
    return m_message->text();
}

void BannerCard::applyColours()
{
    // The symbol is rendered at the card's pixel ratio in the named tint; a name with no icon
    // gives a null pixmap, which leaves the label empty.
    m_symbol->setPixmap(
        SymbolPainter::pixmap(m_symbolName, Palette::color(m_tintName), symbolSize, devicePixelRatioF()));
    PlainLabel::setColour(m_title, Palette::color(QStringLiteral("PrimaryText")));
    PlainLabel::setColour(m_message, Palette::color(QStringLiteral("SystemGray")));
    update();
}

void BannerCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the 1-pixel stroke wholly inside the widget rather than cut off
    // at its edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), bannerCornerRadius, bannerCornerRadius);
    painter.fillPath(shape, Palette::color(QStringLiteral("SecondaryBackground")));
    painter.strokePath(shape, QPen(Palette::color(QStringLiteral("Shadow")), 1));
}

void BannerCard::mousePressEvent(QMouseEvent *event)
{
    // Taken here, so the layer around the card does not count it as its own tap.
    event->accept();
}

void BannerCard::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Only a left-button release inside the card counts, so dragging off before releasing cancels
    // the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

void BannerCard::changeEvent(QEvent *event)
{
    // Renders the symbol and recolours both texts from the new palette.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}
