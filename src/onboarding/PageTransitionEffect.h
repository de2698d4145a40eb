#pragma once

#include <QGraphicsEffect>

// Draws an onboarding page scaled about its centre and faded, while it comes
// in or goes out. A page at rest carries no effect and is drawn directly.
class PageTransitionEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit PageTransitionEffect(QObject *parent = nullptr);

    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_scale = 1;
    qreal m_opacity = 1;
};
