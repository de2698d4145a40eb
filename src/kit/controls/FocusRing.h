#pragma once

#include <QColor>
#include <QFocusFrame>

// The ring that shows where the keyboard is: a line in the accent colour just
// outside the focused control, following its rounded outline. It shows while
// the focus was moved by the keyboard (Tab, Backtab, a shortcut) and goes with
// a click or any other move of the focus.
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    // Room between a control and its ring, and the ring's line.
    static constexpr int gap = 1;
    static constexpr int lineWidth = 2;
    // A control's radius that stands for half its height: a capsule.
    static constexpr qreal capsule = -1;

    explicit FocusRing(QWidget *parent = nullptr);

    // Has a ring follow the keyboard focus through every window of the
    // program; later calls do nothing.
    static void install();
    // The corner radius of `control`'s outline, which its ring follows; 6
    // where the control does not say.
    static void setCornerRadius(QWidget *control, qreal radius);
    // For a control that draws itself inside its widget, `inset` from its
    // edges (room for a shadow, a grown look): the ring follows that outline.
    static void setOutline(QWidget *control, const QMargins &inset, qreal radius);
    static QColor colour();

    // The rounded rectangle the ring's line runs along, in this widget.
    QRectF line() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
