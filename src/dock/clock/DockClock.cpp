/*
 * Shows the dock's time either as a label it paints itself or through a child analogue view,
 * chosen on each clock settings change. Settings changes and show events decide whether ticking
 * runs. Ticking is a minute task plus one shot at the next whole second, and both feed
 * updateCurrentDateTime. That function reformats only when the minute, date or locale moved, and
 * it relays out only when the text changed. Hiding the clock or destroying it cancels both tasks.
 */
#include "dock/clock/DockClock.h"

#include "dock/clock/AnalogClockView.h"
#include "dock/clock/DockTime.h"
#include "dock/geometry/DockGeometry.h"
#include "dock/model/DockSettingsWatcher.h"
#include "items/DockPosition.h"
#include "items/HexColor.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/WindowSystem.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double analogClockSize = 50;
constexpr double clockSidePadding = 5;
constexpr int maximumSideLines = 3;

} // namespace

DockClock::DockClock(const DockViewServices &services, QWidget *parent)
    : QWidget(parent), m_services(services),
      m_showTime(Keys::customDockShowTime, *services.defaults),
      m_showDate(Keys::customDockShowDate, *services.defaults),
      m_clockStyle(Keys::customDockClockStyle, *services.defaults),
      m_timeColorHex(Keys::customDockTimeColor, *services.defaults),
      m_colonInsteadOfDot(Keys::customDockColonInsteadOfDot, *services.defaults),
      m_use12HourFormat(Keys::customDockUse12HourFormat, *services.defaults),
      m_fontSizeAdjustment(Keys::customDockTimeFontSizeAdjustment, *services.defaults),
      m_fontWeight(Keys::customDockTimeFontWeight, *services.defaults),
      m_fontDesign(Keys::customDockTimeFontDesign, *services.defaults),
      m_isItalic(Keys::customDockTimeIsItalic, *services.defaults),
      m_isUppercase(Keys::customDockTimeIsUppercase, *services.defaults),
      m_letterSpacing(Keys::customDockTimeLetterSpacing, *services.defaults),
      m_textShadow(Keys::customDockTimeTextShadow, *services.defaults),
      m_timeAlignment(Keys::customDockTimeAlignment, *services.defaults),
      m_position(Keys::customDockPosition, *services.defaults),
      m_iconSize(Keys::customDockIconSize, *services.defaults)
{
    // Gives the label text before any tick. Later texts come from updateCurrentDateTime, which
    // also reads the date setting.
    m_currentDateTime = formattedDockTime(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(services.settingsWatcher, &DockSettingsWatcher::changed, this,
            [this](Keys::DockEffects effects) {
                if (effects & Keys::DockEffect::Clock)
                    settingsChanged();
            });
    settingsChanged();
}

DockClock::~DockClock()
{
    stopTicking();
}

bool DockClock::isVertical() const
{
    return DockPosition::fromStoredText(m_position()).isVertical();
}

bool DockClock::showsDigitalLabel() const
{
    return m_showTime() && m_clockStyle() == QLatin1String("digital");
}

QString DockClock::formattedDockTime(bool showDate) const
{
    return DockTime::formattedDockTime(m_services.scheduler->now().toLocalTime(), QLocale(), showDate,
                                       m_use12HourFormat(), m_colonInsteadOfDot());
}

void DockClock::updateCurrentDateTime()
{
    // The text shows no seconds: within a minute and one format it stays as it is.
    const QDateTime now = m_services.scheduler->now().toLocalTime();
    TextSource source { now.date(), QTime(now.time().hour(), now.time().minute()), QLocale() };
    // The locale is part of the source, so a locale change reformats the text within the same
    // minute.
    if (source == m_textSource)
        return;
    m_textSource = std::move(source);
    const QString text = DockTime::formattedDockTime(
        now, m_textSource->locale, m_showDate(), m_use12HourFormat(), m_colonInsteadOfDot());
    // A new source can still give the same text, for example after a settings change. In that case
    // there is no relayout and no repaint.
    if (text == m_currentDateTime)
        return;
    m_currentDateTime = text;
    // The width follows the glyphs, so "11.11" and "10.00" may need different room.
    updateGeometry();
    // A new minute changes the label only, which goes straight on screen. A
    // shadow reaches beyond the label: Qt's repaint marks all of it.
    if (m_shadow)
        update();
    else
        WindowSystem::present(m_services.windowPictures, this);
}

void DockClock::applyTimeAlignment()
{
    // The alignment is read only here, so a changed alignment setting is used from the clock's
    // next show.
    m_properTimeAlignment = DockTime::timeAlignment(m_timeAlignment());
}

QString DockClock::displayedText() const
{
    return m_isUppercase() ? m_currentDateTime.toUpper() : m_currentDateTime;
}

QFont DockClock::labelFont() const
{
    QFont font = DockTime::dockTimeFont(m_iconSize() * 0.4 + m_fontSizeAdjustment(), m_fontWeight(), m_fontDesign(),
                                        m_isItalic());
    // Spacing is held to ±100 px so an extreme stored value cannot blow up the measured width.
    font.setLetterSpacing(QFont::AbsoluteSpacing, std::clamp(m_letterSpacing(), -100.0, 100.0));
    return font;
}

QColor DockClock::labelColor() const
{
    return colorFromHex(m_timeColorHex()).value_or(QColor(Qt::white));
}

// In a side dock the column, its padding included, fits across the dock.
double DockClock::labelWidthLimit() const
{
    const double across = DockGeometry::dockThickness(DockGeometry::boundedLength(m_iconSize())) - 2 * clockSidePadding;
    // With icons of 48 the candidates are 96, 80 and the column across the dock. The result is the
    // smallest of them, kept between 1 and 80.
    return std::clamp(std::min({ 2 * m_iconSize(), 80.0, across }), 1.0, 80.0);
}

QSizeF DockClock::textSize() const
{
    const QFontMetricsF metrics(labelFont());
    if (!isVertical())
        return metrics.size(Qt::TextSingleLine, displayedText());
    // The huge height lets only the width limit the wrapping. The line cap is applied just below.
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, labelWidthLimit(), 1e6),
                                                Qt::AlignHCenter | Qt::TextWordWrap, displayedText());
    // At most three lines high. paintEvent clips anything beyond the third line.
    return QSizeF(std::min(wrapped.width(), labelWidthLimit()),
                  std::min(wrapped.height(), maximumSideLines * metrics.lineSpacing()));
}

QSize DockClock::sizeHint() const
{
    if (!m_showTime())
        return QSize(0, 0);
    // A side dock pads the clock on both sides. A bottom dock uses no padding.
    const double padding = isVertical() ? 2 * clockSidePadding : 0;
    if (!showsDigitalLabel())
        return QSizeF(analogClockSize + padding, analogClockSize).toSize();
    const QSizeF text = textSize();
    // A side dock claims the whole column width, so the clock's footprint does not change as the
    // minutes change.
    const double width = isVertical() ? labelWidthLimit() : text.width();
    return QSizeF(std::ceil(width + padding), std::ceil(text.height())).toSize();
}

QSize DockClock::minimumSizeHint() const
{
    // Keeps the layout from squeezing the clock below its content.
    return sizeHint();
}

QRectF DockClock::labelFrame() const
{
    const double padding = isVertical() ? clockSidePadding : 0;
    return QRectF(rect()).adjusted(padding, 0, -padding, 0);
}

void DockClock::settingsChanged()
{
    // Forces the next update to reformat even within the same minute, since a format setting may
    // have changed.
    m_textSource.reset();
    const bool analog = m_showTime() && !showsDigitalLabel();
    if (analog && !m_analog) {
        m_analog = new AnalogClockView(m_services, analogClockSize, this);
        // The analogue view exists only while the time is shown in a style other than digital.
        // Switching away deletes it.
        layout()->addWidget(m_analog);
    } else if (!analog && m_analog) {
        delete m_analog;
        m_analog = nullptr;
    }
    if (m_analog)
        layout()->setContentsMargins(isVertical() ? int(clockSidePadding) : 0, 0, isVertical() ? int(clockSidePadding) : 0, 0);

    if (m_textShadow() && !m_shadow) {
        m_shadow = new QGraphicsDropShadowEffect(this);
        m_shadow->setColor(QColor(0, 0, 0, 128));
        m_shadow->setBlurRadius(4);
        m_shadow->setOffset(0, 0);
        setGraphicsEffect(m_shadow);
    } else if (!m_textShadow() && m_shadow) {
        // Qt deletes the installed effect here, so the pointer must not be kept.
        setGraphicsEffect(nullptr);
        m_shadow = nullptr;
    }

    // Only a visible digital label ticks. The analogue view schedules its own frames.
    if (isVisible() && showsDigitalLabel())
        startTicking();
    else
        stopTicking();
    updateGeometry();
    update();
}

void DockClock::startTicking()
{
    if (!m_services.live())
        return;
    // Repeated starts keep a single minute task. updateAtNextSecond guards its one shot the same
    // way.
    if (!m_minuteTick)
        m_minuteTick = m_services.scheduler->everyMinute(this, [this] { updateCurrentDateTime(); });
    updateAtNextSecond();
}

void DockClock::updateAtNextSecond()
{
    if (m_nextSecond)
        return;
    // Within a second, on a whole second of the wall clock, where the minute turns too.
    const qint64 intoSecond = m_services.scheduler->now().toMSecsSinceEpoch() % 1000;
    // At 12:00:07.300, intoSecond is 300, so the shot fires after 700 ms, on 12:00:08.000.
    m_nextSecond = m_services.scheduler->singleShot(std::chrono::milliseconds(1000 - intoSecond), this, [this] {
        // Cleared first, so a later start can schedule a new shot.
        m_nextSecond.reset();
        updateCurrentDateTime();
    });
}

void DockClock::stopTicking()
{
    // Cancels only the tasks it holds, then clears them so startTicking schedules afresh.
    const auto cancel = [this](std::optional<Scheduler::TaskId> &task) {
        if (task)
            m_services.scheduler->cancel(*task);
        task.reset();
    };
    cancel(m_minuteTick);
    cancel(m_nextSecond);
}

void DockClock::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyTimeAlignment();
    if (showsDigitalLabel())
        startTicking();
    update();
}

void DockClock::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden clock keeps no timers that would wake the program.
    stopTicking();
}

void DockClock::paintEvent(QPaintEvent *)
{
    // Each frame of the analogue face passes here: it returns before reading a setting.
    if (m_analog || !showsDigitalLabel())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(labelFont());
    painter.setPen(labelColor());
    const QRectF frame = labelFrame();
    const QSizeF text = textSize();
    // The text block sits in the frame by the clock's alignment; its lines are centred.
    QRectF block(frame.topLeft(), text);
    // With AlignLeft neither branch runs, and the block stays at the frame's left edge.
    if (m_properTimeAlignment & Qt::AlignHCenter)
        block.moveLeft(frame.center().x() - text.width() / 2);
    else if (m_properTimeAlignment & Qt::AlignRight)
        block.moveRight(frame.right());
    // The block is centred vertically whatever the horizontal alignment.
    block.moveTop(frame.center().y() - text.height() / 2);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | (isVertical() ? Qt::TextWordWrap : Qt::TextSingleLine);
    // The clip cuts lines past the capped height. It is widened by 2 px so glyphs that lean past
    // the measured width stay whole.
    painter.setClipRect(block.adjusted(-2, 0, 2, 0));
    painter.drawText(block, flags, displayedText());
}
