#pragma once

#include "custom_contents/DockComponent.h"

#include <QAbstractButton>

class QVariantAnimation;

// The tile of one dock component in the "Dock Content" tab: its symbol on a
// faint square of its colour, its title and description. It lights up and
// shrinks a little while the pointer is over it, and for a moment after a click.
class ComponentTile : public QAbstractButton {
    Q_OBJECT
public:
    explicit ComponentTile(const DockComponent &component, QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    bool isClicked() const { return m_clicked; }
    // Hovered or clicked: the lit background and the 0.99 scale.
    bool isHighlighted() const { return m_hovered || m_clicked; }
    // The scale the tile is drawn at this moment.
    qreal drawnScale() const;

    // The click flag. Raising it animates like a click; lowering it only
    // changes the look at once.
    void setClicked(bool clicked);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);
    void highlightTo(int durationMs);

    DockComponent m_component;
    bool m_hovered = false;
    bool m_clicked = false;
    // 0 plain, 1 lit and shrunk.
    qreal m_highlight = 0;
    QVariantAnimation *m_animation;
};
