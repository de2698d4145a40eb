#pragma once

#include <QPoint>
#include <QScrollArea>

class QMouseEvent;
class QScrollBar;

// A scroll area for a row of dock items: clear, without scroll bars, moving
// only along the row. A mouse wheel, a touchpad swiped either way and a drag
// of the row all move it along; a drag that scrolls clicks nothing.
class DockScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit DockScrollArea(QWidget *parent = nullptr);

    // A column dock scrolls up and down.
    void setVertical(bool vertical);
    QScrollBar *alongBar() const;

    // Takes the row, sized to its own size hint along the row.
    void setRow(QWidget *row);

protected:
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitRow();
    QPoint inViewport(const QMouseEvent &event) const;
    int along(const QPoint &point) const { return m_vertical ? point.y() : point.x(); }

    bool m_vertical = false;
    bool m_dragging = false;
    QPoint m_pressPosition;
    int m_pressValue = 0;
};
