#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

class PopoverState;
class QVariantAnimation;

// The layer in which a host widget (the main window, a sheet) draws the box of
// its PopoverState above everything else: a clear layer over the whole host
// that hides the box on a click, and the box itself, decorated, centred on the
// middle of the state's rectangle, kept inside the host and scaled about its
// centre.
class PopoverHost : public QWidget {
    Q_OBJECT
public:
    PopoverHost(PopoverState &popover, QWidget *host);
    ~PopoverHost() override;

    // Fixes the box's height instead of taking the content's own.
    void setContentHeight(std::optional<int> height);
    // The box as laid out, in the host's coordinates, before scaling.
    QRect boxGeometry() const;
    // The scale the box is drawn at this moment.
    qreal drawnScale() const;
    // While set, the layer takes only the clicks on the box and its shadow;
    // the others reach the widgets beneath it instead of hiding the box.
    void setPassesClicksOutsideBox(bool passes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Box;

    void sync();
    void layoutBox();
    void placeBox();
    void setDrawnScale(qreal scale);
    void updateMask();
    void animateScale();

    QPointer<PopoverState> m_popover;
    Box *m_box;
    QVariantAnimation *m_scaleAnimation;
    std::optional<int> m_contentHeight;
    QRect m_boxFrame;
    QPixmap m_snapshot;
    qreal m_targetScale;
    qreal m_drawnScale;
    bool m_passesClicksOutsideBox = false;
};
