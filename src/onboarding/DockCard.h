#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

class AnimatedNumber;
class OnboardingFlow;

// One choice of the dock-choice page: a 300 × 300 card with a symbol, a title
// and a description. The selected card is drawn in full colour and at 105 %,
// the other at a tenth of its colour. The pointer over a card selects it, a
// click chooses it; a locked card is dimmed and does neither.
class DockCard : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString title;
        QString description;
        QColor backgroundColor;
        QString icon;
    };

    DockCard(const Content &content, int dockIndex, bool isLocked, OnboardingFlow &flow,
             std::function<void()> action, QWidget *parent = nullptr);

    const Content &content() const { return m_content; }
    bool isLocked() const { return m_isLocked; }
    bool isSelected() const;
    // The card's frame in the widget, at scale 1.
    QRectF frame() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum Part { Icon = 1, Title = 2, Description = 4 };
    using Parts = int;

    void pointerMoved(QPointF position);
    QImage drawnContent(Parts parts) const;
    const QImage &picture();

    Content m_content;
    int m_dockIndex;
    bool m_isLocked;
    OnboardingFlow &m_flow;
    std::function<void()> m_action;
    AnimatedNumber *m_selection;
    bool m_pointerInside = false;
    bool m_pressed = false;
    QImage m_picture;
};
