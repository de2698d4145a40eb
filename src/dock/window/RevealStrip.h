#pragma once

#include <QRectF>
#include <QWidget>

class DockPosition;
class FloatingWindow;

// A clear window one point thick along the dock's screen edge, shown while
// the dock is hidden, for a window system that hears the pointer only over
// the program's own windows (Xwayland, under a Wayland compositor that hands
// the pointer to whichever window lies beneath it): the pointer resting on
// it reveals the dock, over any other application's window.
class RevealStrip : public QWidget {
    Q_OBJECT
public:
    explicit RevealStrip(FloatingWindow &floating);

    // The strip along the edge of `displayFrame` that the dock at `position`
    // stands by, as long as the dock's `dockFrame` runs beside it; bottom-left
    // screen coordinates, as the frames.
    static QRectF area(const DockPosition &position, const QRectF &dockFrame, const QRectF &displayFrame);

    // Bottom-left screen coordinates.
    void setArea(const QRectF &area);
    // Shows the strip, once it has an area.
    void orderIn();
    void orderOut();

signals:
    void entered();
    void left();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    FloatingWindow &m_floating;
    bool m_placed = false;
    bool m_wanted = false;
};
