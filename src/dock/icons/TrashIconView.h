#pragma once

#include "dock/icons/DockIconView.h"

#include <QImage>

#include <optional>

// The trash can at the end of the dock's row: a trash picture in one of the
// trash styles, on a tile of one of the themes. Its hover effects keep the
// screen directions of the horizontal dock, also in a side dock.
class TrashIconView : public DockIconView {
    Q_OBJECT
public:
    explicit TrashIconView(const DockViewServices &services, QWidget *parent = nullptr);

    QSizeF itemSize() const override;

    // The side of the tile stack: the tile, or the picture's box without it.
    double stackEdge() const;

protected:
    QString hoverLabelText() const override;
    QRectF iconArea() const override;
    HoverEffect effectFor(bool hovered) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF stackRect() const;
    const QImage &stackTile(const QSizeF &size) const;
    void paintStack(QPainter &painter, const QRectF &stack) const;

    // What a tile of the stack was last drawn from.
    struct TileSource {
        QSizeF size;
        qreal ratio = 0;
        double iconSize = 0;
        bool circular = false;
        bool background = false;
        QString theme;
        QString icon;
        double iconScale = 0;

        bool operator==(const TileSource &other) const = default;
    };

    Setting<bool> m_showTrashBackground;
    Setting<QString> m_selectedTrashIcon;
    Setting<double> m_trashIconSize;
    Setting<QString> m_selectedTrashBackgroundTheme;
    Setting<bool> m_circularIcons;
    struct Tile {
        std::optional<TileSource> source;
        QImage image;
    };
    mutable Tile m_restTile;
    mutable Tile m_hoverTile;
};
