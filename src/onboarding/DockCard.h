#pragma once

#include "onboarding/FramedCard.h"

#include <QColor>
#include <QImage>

#include <functional>

class AnimatedNumber;
class OnboardingFlow;

// One choice of the dock-choice page: a 300 × 300 card with a symbol, a title
// and a description. The selected card is drawn in full colour and at 105 %,
// the other at a tenth of its colour. The pointer over a card selects it, a
// click or Space chooses it; a locked card is dimmed and does neither. The
// page's keys (Left, Right, Return) pass to the page.
class DockCard : public FramedCard {
    Q_OBJECT
public:
    struct Content {
        QString title;
        QString description;
        QColor backgroundColor;
        QString icon;
    };

    DockCard(const Content &content, int dockIndex, bool isLocked, OnboardingFlow &flow, std::function<void()> action,
        QWidget *parent = nullptr);

    const Content &content() const { return m_content; }
    bool isLocked() const { return m_isLocked; }
    bool isSelected() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum Part { Icon = 1, Title = 2, Description = 4 };
    using Parts = int;

    QImage drawnContent(Parts parts) const;
    const QImage &picture();

    Content m_content;
    int m_dockIndex;
    bool m_isLocked;
    OnboardingFlow &m_flow;
    std::function<void()> m_action;
    AnimatedNumber *m_selection;
    QImage m_picture;
};
