/*
 * Lays out the text as a row of pieces (words or the whole text) and reveals them over time. Each
 * piece's opacity and blur follow a staggered ease-out measured from the time startReveal stores.
 * showEvent schedules that start once, after the delay, and resumes frame ticks. hideEvent stops
 * the ticks but not the clock. During the reveal each paint draws a cached shadow plus either a
 * blurred picture for the current whole blur level or a pixel-aligned sharp picture. Once the last
 * piece reaches 1, the blur cache is dropped and paints go through one picture of the whole
 * widget.
 */
#include "onboarding/CinematicText.h"

#include "kit/pages/KitAccessibility.h"
#include "onboarding/AnimatedNumber.h"
#include "onboarding/ImageBlur.h"
#include "onboarding/OnboardingStyle.h"
#include "platform/time/Scheduler.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <utility>

using namespace std::chrono;

namespace {

// Room at the sides for what a blur or the shadow spreads beyond the glyphs.
constexpr qreal sideRoom = 2 * CinematicText::shadowRadius;

} // namespace

CinematicText::CinematicText(Scheduler &scheduler, const QString &text, const QFont &font,
    const QList<QColor> &gradientColors, bool animateIndividualWords, double animationDelay, double animationDuration,
    QWidget *parent)
    : QWidget(parent)
    , m_scheduler(scheduler)
    , m_font(font)
    , m_gradientColors(gradientColors)
    , m_animateIndividualWords(animateIndividualWords)
    , m_animationDelay(animationDelay)
    , m_animationDuration(animationDuration)
    , m_texts(animateIndividualWords ? words(text) : QStringList { text })
{
    // Clicks pass through the text to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A screen reader reads the title as the text it is, in one line.
    KitAccessibility::setRole(this, QAccessible::StaticText);
    // Line breaks become blanks and simplified() collapses any doubled blanks they leave.
    setAccessibleName(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
    // A piece is as wide as its widest line, and as tall as one line plus lineSpacing for each
    // further line. Pieces go left to right with wordSpacing between them. For example, words 50
    // and 80 wide get frames at x 0 and 56, for a row 136 wide.
    const QFontMetricsF metrics(m_font);
    qreal x = 0;
    for (const QString &piece : std::as_const(m_texts)) {
        const QStringList lines = piece.split(QLatin1Char('\n'));
        qreal width = 0;
        for (const QString &line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        const qreal height = metrics.height() + (lines.size() - 1) * metrics.lineSpacing();
        if (!m_frames.isEmpty())
            x += wordSpacing;
        m_frames.append(QRectF(x, 0, width, height));
        x += width;
        m_rowSize = QSizeF(x, std::max(m_rowSize.height(), height));
    }
    // Pieces of a row are centred vertically.
    for (QRectF &frame : m_frames)
        frame.moveTop((m_rowSize.height() - frame.height()) / 2);
}

CinematicText *CinematicText::title(Scheduler &scheduler, const QString &text, QWidget *parent)
{
    return new CinematicText(scheduler, text, OnboardingStyle::font(36, QFont::ExtraBold),
        { OnboardingStyle::gray(), Qt::white }, true, 0, 1.0, parent);
}

CinematicText *CinematicText::subtitle(Scheduler &scheduler, const QString &text, double delay, QWidget *parent)
{
    return new CinematicText(scheduler, text, OnboardingStyle::font(20, QFont::Light),
        { OnboardingStyle::withAlpha(Qt::black, 0.5), OnboardingStyle::gray() }, false, delay, 2.0, parent);
}

QStringList CinematicText::words(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

double CinematicText::revealProgress(double sinceReveal, int index, double duration)
{
    // With duration 1 s, word 2 at 1.3 s gets OutQuad(0.5) = 0.75. Before 0.8 s its elapsed time
    // is at most 0, so it stays at 0.
    return AnimatedNumber::Curve::easeOut(duration).progress(sinceReveal - index * wordStagger);
}

double CinematicText::progress(int piece) const
{
    // Over, the reveal no longer asks the clock: the window's frames repaint the text.
    if (m_revealOver)
        return 1;
    if (!m_revealStart)
        return 0;
    const double sinceReveal = double(m_revealStart->msecsTo(m_scheduler.now())) / 1000.0;
    // Without per-word animation every piece uses index 0, so the single piece starts without
    // delay.
    return revealProgress(sinceReveal, m_animateIndividualWords ? piece : 0, m_animationDuration);
}

double CinematicText::opacity(int piece) const
{
    return progress(piece);
}

double CinematicText::blur(int piece) const
{
    // Blur is 10 at progress 0 and 5 at progress 0.5.
    return hiddenBlur * (1 - progress(piece));
}

QSize CinematicText::sizeHint() const
{
    if (m_texts.isEmpty())
        return QSize(0, 0);
    // The width includes sideRoom on both sides for the shadow and blur; the height is the row's
    // alone.
    return QSize(int(std::ceil(m_rowSize.width() + 2 * sideRoom)), int(std::ceil(m_rowSize.height())));
}

QSize CinematicText::minimumSizeHint() const
{
    return sizeHint();
}

void CinematicText::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A text shown again after its reveal began resumes frames here. The reveal itself is only
    // scheduled on the first show.
    if (m_revealStart)
        startFrames();
    if (m_scheduled)
        return;
    m_scheduled = true;
    // For example, a delay of 1.0 s becomes 1000 ms.
    m_scheduler.singleShot(milliseconds(std::llround(m_animationDelay * 1000)), this, [this] { startReveal(); });
}

// The reveal goes on with time while hidden; only its frames stop.
void CinematicText::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // exchange resets m_tick to 0, so startFrames will schedule again on the next show, and cancel
    // receives the old id.
    m_scheduler.cancel(std::exchange(m_tick, 0));
}

void CinematicText::startReveal()
{
    m_revealStart = m_scheduler.now();
    // If the text is hidden when the delay ends, the clock starts anyway and frames wait for the
    // next showEvent.
    if (isVisible())
        startFrames();
}

void CinematicText::startFrames()
{
    if (m_tick)
        return;
    // If the reveal already ran out while the text was hidden, it finishes at once without
    // ticking.
    if (revealed()) {
        finishReveal();
        return;
    }
    m_tick = m_scheduler.repeating(AnimatedNumber::frameInterval, this, [this] { tick(); });
    update();
}

bool CinematicText::revealed() const
{
    // The last piece starts last and every piece has the same duration, so once the last piece
    // reaches 1, all have. Empty text counts as revealed.
    return m_texts.isEmpty() || progress(int(m_texts.size()) - 1) >= 1;
}

void CinematicText::tick()
{
    update();
    if (revealed()) {
        m_scheduler.cancel(std::exchange(m_tick, 0));
        finishReveal();
    }
}

void CinematicText::finishReveal()
{
    m_revealOver = true;
    // Every piece is sharp from now on, so the blurred pictures are never asked for again.
    m_blurred.clear();
}

QRectF CinematicText::pieceFrame(int piece) const
{
    return m_frames.at(piece).translated(origin());
}

QPointF CinematicText::origin() const
{
    return QPointF((width() - m_rowSize.width()) / 2, (height() - m_rowSize.height()) / 2);
}

void CinematicText::drawPiece(QPainter &painter, int piece, QPointF topLeft) const
{
    const QRectF frame(topLeft, m_frames.at(piece).size());
    // Running from bottom to top puts stop 0, the first colour, at the bottom.
    QLinearGradient gradient(frame.bottomLeft(), frame.topLeft());
    for (qsizetype i = 0; i < m_gradientColors.size(); ++i)
        gradient.setColorAt(
            m_gradientColors.size() > 1 ? qreal(i) / qreal(m_gradientColors.size() - 1) : 0, m_gradientColors.at(i));

    const QFontMetricsF metrics(m_font);
    const QStringList lines = m_texts.at(piece).split(QLatin1Char('\n'));
    painter.setFont(m_font);
    // White goes down first and the gradient on top, so white shows wherever the gradient's
    // colours are translucent.
    for (const QPen &pen : { QPen(Qt::white), QPen(QBrush(gradient), 0) }) {
        painter.setPen(pen);
        for (qsizetype line = 0; line < lines.size(); ++line) {
            // Each line is centred within the piece's frame.
            const qreal x = frame.left() + (frame.width() - metrics.horizontalAdvance(lines.at(line))) / 2;
            const qreal baseline = frame.top() + metrics.ascent() + line * metrics.lineSpacing();
            painter.drawText(QPointF(x, baseline), lines.at(line));
        }
    }
}

QImage CinematicText::pictureOf(int piece, qreal margin, QPointF shift) const
{
    const qreal ratio = devicePixelRatioF();
    // The margin on every side leaves room for a blur or shadow to spread.
    const QSizeF size = m_frames.at(piece).size() + QSizeF(2 * margin, 2 * margin);
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawPiece(painter, piece, QPointF(margin, margin) + shift);
    return image;
}

// Blurred pictures of a piece, one per whole blur radius, made while the
// reveal runs and dropped once it is over.
const QImage &CinematicText::blurredPiece(int piece, int level) const
{
    // The piece goes in the high bits and the level in the low 8. Levels come from blur(), which
    // is at most hiddenBlur.
    const quint64 key = (quint64(piece) << 8) | quint64(level);
    auto it = m_blurred.find(key);
    if (it == m_blurred.end())
        it = m_blurred.insert(key, ImageBlur::blurred(pictureOf(piece, 2 * level), level * devicePixelRatioF()));
    return *it;
}

// The sharp piece, its glyphs and gradient drawn once. The picture lies on
// whole pixels, the glyphs inside it where they fall between pixels, so it
// looks as if drawn in place.
const QImage &CinematicText::sharpPiece(int piece, QPointF topLeft, QPointF *position) const
{
    const qreal ratio = devicePixelRatioF();
    *position = QPointF(std::floor(topLeft.x() * ratio), std::floor(topLeft.y() * ratio)) / ratio;
    const QPointF shift = topLeft - *position;
    *position -= QPointF(1, 1);
    auto it = m_sharp.find(piece);
    // The picture is redrawn whenever the subpixel shift changes, for example when a resize moves
    // the origin.
    if (it == m_sharp.end() || it->shift != shift)
        it = m_sharp.insert(piece, { shift, pictureOf(piece, 1, shift) });
    return it->image;
}

const QImage &CinematicText::pieceShadow(int piece) const
{
    auto it = m_shadows.find(piece);
    if (it == m_shadows.end()) {
        // The sideRoom margin fits the shadow's spread; paintPieces draws it at topLeft − sideRoom
        // to match.
        it = m_shadows.insert(piece,
            ImageBlur::shadow(pictureOf(piece, sideRoom), QColor(0, 0, 0, 84), shadowRadius * devicePixelRatioF()));
    }
    return *it;
}

void CinematicText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_revealOver) {
        paintPieces(painter);
        return;
    }
    // Revealed, the text stays as it is: one picture for every frame of the window.
    painter.drawImage(0, 0,
        OnboardingStyle::widgetPicture(m_revealedPicture, this, [this](QPainter &picture) { paintPieces(picture); }));
}

void CinematicText::paintPieces(QPainter &painter) const
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int piece = 0; piece < int(m_texts.size()); ++piece) {
        const double opacity = this->opacity(piece);
        // Pieces that have not started are skipped whole, shadow included.
        if (opacity <= 0)
            continue;
        // The opacity applies to the shadow and the glyphs alike.
        painter.setOpacity(opacity);
        const QPointF topLeft = pieceFrame(piece).topLeft();
        painter.drawImage(topLeft - QPointF(sideRoom, sideRoom), pieceShadow(piece));
        // Level 0 comes only once blur is below 0.5, that is, once progress is above 0.95.
        const int level = int(std::lround(blur(piece)));
        if (level == 0) {
            QPointF position;
            const QImage &sharp = sharpPiece(piece, topLeft, &position);
            painter.drawImage(position, sharp);
        } else
            painter.drawImage(topLeft - QPointF(2 * level, 2 * level), blurredPiece(piece, level));
    }
}
