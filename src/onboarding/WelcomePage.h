#pragma once

#include <QWidget>

// The first page of the onboarding: its greeting.
class WelcomePage : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePage(QWidget *parent = nullptr);
};
