#pragma once

#include <QWidget>

class OnboardingFlow;

// The presets page: the four built-in looks of the custom dock, two by two.
// A click on a card switches the custom dock on with that look at once.
class PresetsPage : public QWidget {
    Q_OBJECT
public:
    explicit PresetsPage(OnboardingFlow &flow, QWidget *parent = nullptr);
};
