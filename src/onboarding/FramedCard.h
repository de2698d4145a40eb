#pragma once

#include <QMarginsF>
#include <QWidget>

// A card drawn in a frame inside its widget, the margins around the frame
// leaving room for the card to grow and cast its shadow. The pointer and
// clicks count inside the frame only.
class FramedCard : public QWidget {
    Q_OBJECT
public:
    FramedCard(QSizeF frameSize, QMarginsF margins, QWidget *parent = nullptr);

    // The card's frame in the widget, unscaled.
    QRectF frame() const { return m_frame; }

    QSize sizeHint() const override;

signals:
    void pointerInsideChanged(bool inside);
    // A press and a release of the left button, both inside the frame.
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setPointerInside(bool inside);

    QRectF m_frame;
    QMarginsF m_margins;
    bool m_pointerInside = false;
    bool m_pressed = false;
};
