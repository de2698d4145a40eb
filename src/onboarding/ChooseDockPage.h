#pragma once

#include <QList>
#include <QWidget>

class DockCard;
class OnboardingFlow;

// The dock-choice page: the custom-dock card (locked where this system cannot
// host the custom dock) and the native-Dock card. The pointer, Left and Right
// select a card; a click, Space or Return chooses it. The selected card takes
// the keyboard as the page comes, and the focus moves with Left and Right;
// Tab reaches every card that can be chosen. Each showing checks again
// whether the custom dock is available.
class ChooseDockPage : public QWidget {
    Q_OBJECT
public:
    explicit ChooseDockPage(OnboardingFlow &flow, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    DockCard *selectedCard() const;

    OnboardingFlow &m_flow;
    QList<DockCard *> m_cards;
};
