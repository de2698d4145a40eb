#pragma once

#include "dock/icons/DockViewServices.h"
#include "platform/settings/Setting.h"
#include "platform/time/Scheduler.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QWidget>

#include <optional>

class AnalogClockView;
class QGraphicsDropShadowEffect;

// The dock's clock: the time as a styled text label, or a small analogue face,
// or nothing when the time is switched off. In a side dock the label may wrap
// to three lines within a narrow column.
class DockClock : public QWidget {
    Q_OBJECT
public:
    explicit DockClock(const DockViewServices &services, QWidget *parent = nullptr);
    ~DockClock() override;

    // The label's text as last formatted, before upper-casing.
    const QString &currentDateTime() const { return m_currentDateTime; }
    QString displayedText() const;
    Qt::Alignment properTimeAlignment() const { return m_properTimeAlignment; }
    bool showsDigitalLabel() const;
    AnalogClockView *analogClock() const { return m_analog; }

    // The label's font and colour for the current settings.
    QFont labelFont() const;
    QColor labelColor() const;

    // The text for now, with the date when it is shown. Runs at each minute of
    // the wall clock, and at the next whole second after the clock is shown or
    // one of its settings changes.
    void updateCurrentDateTime();
    // Run each time the clock is shown.
    void applyTimeAlignment();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool isVertical() const;
    double labelWidthLimit() const;
    QRectF labelFrame() const;
    QSizeF textSize() const;
    QString formattedDockTime(bool showDate) const;
    void settingsChanged();
    void startTicking();
    void updateAtNextSecond();
    void stopTicking();

    DockViewServices m_services;
    Setting<bool> m_showTime;
    Setting<bool> m_showDate;
    Setting<QString> m_clockStyle;
    Setting<QString> m_timeColorHex;
    Setting<bool> m_colonInsteadOfDot;
    Setting<bool> m_use12HourFormat;
    Setting<double> m_fontSizeAdjustment;
    Setting<QString> m_fontWeight;
    Setting<QString> m_fontDesign;
    Setting<bool> m_isItalic;
    Setting<bool> m_isUppercase;
    Setting<double> m_letterSpacing;
    Setting<bool> m_textShadow;
    Setting<QString> m_timeAlignment;
    Setting<QString> m_position;
    Setting<double> m_iconSize;

    // What the text was last made from; a change of the settings clears it.
    struct TextSource {
        QDate date;
        QTime minute;
        QLocale locale;

        bool operator==(const TextSource &other) const = default;
    };

    QString m_currentDateTime;
    std::optional<TextSource> m_textSource;
    Qt::Alignment m_properTimeAlignment = Qt::AlignHCenter;
    AnalogClockView *m_analog = nullptr;
    QGraphicsDropShadowEffect *m_shadow = nullptr;
    std::optional<Scheduler::TaskId> m_minuteTick;
    std::optional<Scheduler::TaskId> m_nextSecond;
};
