/*
 * A checkable button that paints its pill with ToggleButtonStyle at the trailing edge and takes
 * clicks only inside that pill. A user flip goes through nextCheckState, which hands the new value
 * to the write callback before setChecked, so `toggled` and then `changed` fire with the setting
 * already stored. `changed` is held back while the switch is hidden and while showEvent runs
 * aboutToAppear, which it brackets with m_appearing before emitting `appeared`.
 */
#include "kit/controls/ToggleSwitch.h"

#include "kit/controls/FocusRing.h"
#include "platform/look/Appearance.h"

#include <QEvent>
#include <QPainter>
#include <QShowEvent>

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FocusRing::setCornerRadius(this, FocusRing::capsule);
    // The pill's size follows the value, so the size hint can change with every toggle.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        updateGeometry();
        if (isVisible() && !m_appearing)
            emit changed(on);
    });
}

void ToggleSwitch::setWrite(std::function<void(bool on)> write)
{
    m_write = std::move(write);
}

void ToggleSwitch::nextCheckState()
{
    const bool on = !isChecked();
    // Writing first means a `changed` handler that reads the setting already sees the new value;
    // with no callback only the switch changes.
    if (m_write)
        m_write(on);
    setChecked(on);
}

void ToggleSwitch::setLoading(bool loading)
{
    m_loading = loading;
    // Disabling blocks mouse and keyboard alike; paintEvent draws nothing while m_loading is set.
    setEnabled(!loading);
    update();
}

QSize ToggleSwitch::sizeHint() const
{
    return m_style.pillSize(isChecked()).toSize() + QSize(1, 1);
}

QSize ToggleSwitch::minimumSizeHint() const
{
    return sizeHint();
}

QRectF ToggleSwitch::pillRect() const
{
    const QSizeF pill = m_style.pillSize(isChecked());
    // Flush right: the pill stands at the trailing end of whatever room it gets.
    const qreal x = isRightToLeft() ? 0 : width() - pill.width();
    // Centred vertically: a 30-high widget with a 20-high pill puts it at y 5.
    return {x, (height() - pill.height()) / 2, pill.width(), pill.height()};
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    if (m_loading)
        return;
    QPainter painter(this);
    m_style.paint(painter, pillRect(), isChecked(), Appearance::isDark());
}

void ToggleSwitch::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    // Spontaneous shows come from the window system, such as a restored window, not from the page
    // being shown.
    if (event->spontaneous())
        return;
    m_appearing = true;
    aboutToAppear();
    m_appearing = false;
    emit appeared();
}

void ToggleSwitch::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}

bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    // A click beside the pill, in the room the layout gives the widget, does not flip it.
    return pillRect().contains(pos);
}
