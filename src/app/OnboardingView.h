#pragma once

#include <QWidget>

// The first-run onboarding. A simple stand-in until the onboarding flow lands.
class OnboardingView : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingView(QWidget *parent = nullptr);
};
