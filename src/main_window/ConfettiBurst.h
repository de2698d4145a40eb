#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

class QVariantAnimation;

// A burst of confetti drawn over its parent: pieces shoot out from a point
// within a cone, then rain down, turning and fading. Clicks pass through.
class ConfettiBurst : public QWidget {
    Q_OBJECT
public:
    enum class Shape { circle, triangle, square, slimRectangle, roundedCross };

    struct Settings {
        int num = 20;
        QList<Shape> shapes;
        QList<QColor> colors;
        qreal confettiSize = 10;
        qreal rainHeight = 600;
        bool fadesOut = true;
        qreal opacity = 1.0;
        // Degrees, counted anticlockwise from the right: 90 shoots straight up.
        qreal openingAngle = 60;
        qreal closingAngle = 120;
        qreal radius = 300;
    };

    // Where a piece is and how it looks at one moment of its flight.
    struct Piece {
        Shape shape;
        QColor color;
        // The direction it is shot in, in degrees, and how far it flies out.
        qreal angle;
        qreal distance;
        // Sideways drift while it rains down, and its turns in all.
        qreal drift;
        qreal spin;
    };

    ConfettiBurst(Settings settings, QWidget *parent);

    const Settings &settings() const { return m_settings; }
    // The pieces of the burst in flight, empty when none is.
    const QList<Piece> &pieces() const { return m_pieces; }
    bool isRunning() const;

    // Fires one burst from `origin`, in this widget's coordinates, in place
    // of any still in flight.
    void fire(QPointF origin);

    // A piece's centre relative to the origin, its turn in degrees and its
    // opacity, `t` seconds after it was shot.
    struct Pose {
        QPointF offset;
        qreal rotation;
        qreal opacity;
    };
    Pose poseAt(const Piece &piece, qreal t) const;
    static constexpr qreal flightSeconds = 3.0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPiece(QPainter &painter, const Piece &piece, const Pose &pose) const;

    Settings m_settings;
    QPointF m_origin;
    QList<Piece> m_pieces;
    QVariantAnimation *m_flight;
};
