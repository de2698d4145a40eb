#pragma once

#include <QAbstractButton>
#include <QMarginsF>

// A card drawn in a frame inside its widget, the margins around the frame
// leaving room for the card to grow and cast its shadow. The pointer and
// clicks count inside the frame only; the card is a button to the keyboard
// (Space clicks it) and to assistive technology, named by its title.
class FramedCard : public QAbstractButton {
    Q_OBJECT
public:
    FramedCard(QSizeF frameSize, QMarginsF margins, QWidget *parent = nullptr);

    // The card's frame in the widget, unscaled.
    QRectF frame() const { return m_frame; }

    QSize sizeHint() const override;

signals:
    void pointerInsideChanged(bool inside);

protected:
    bool hitButton(const QPoint &pos) const override;
    void enterEvent(QEnterEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setPointerInside(bool inside);

    QRectF m_frame;
    QMarginsF m_margins;
    bool m_pointerInside = false;
};
