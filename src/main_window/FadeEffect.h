#pragma once

#include <QGraphicsEffect>
#include <QPixmap>

// Draws its widget at an opacity. While the widget fades, one picture of it
// is taken and drawn at each opacity, also as the widget moves, instead of
// the widget and its children being painted into a new one each frame; once
// fully opaque the widget paints itself again.
class FadeEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    // Set on `widget`, which owns it.
    explicit FadeEffect(QWidget *widget);

    void setOpacity(qreal opacity);
    // The widget shows something new: the next frame takes its picture again.
    void refreshPicture();

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    qreal m_opacity = 1;
    QPixmap m_picture;
    QPoint m_offset;
};
