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
    // The picture drawn at the opacity, and its place in the widget at
    // `offset`; taken now where there is none. Null while the widget is
    // drawn fully opaque, as it paints itself, or not at all.
    QPixmap picture(QPoint *offset);
    // The widget shows something new: the next frame takes its picture again.
    void refreshPicture();

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    QWidget *m_widget;
    qreal m_opacity = 1;
    QPixmap m_picture;
    QPoint m_offset;
};
