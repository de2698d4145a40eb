#pragma once

#include <QWidget>

class KeyEventHandlingView;
class OnboardingFlow;

// The dock-choice page: the custom-dock card (locked where this system cannot
// host the custom dock) and the native-Dock card. The pointer, Left and Right
// select a card; a click or Return chooses it. Each showing checks again
// whether the custom dock is available.
class ChooseDockPage : public QWidget {
    Q_OBJECT
public:
    explicit ChooseDockPage(OnboardingFlow &flow, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    KeyEventHandlingView *m_keys;
};
