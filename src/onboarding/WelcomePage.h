#pragma once

#include <QWidget>

// The first page of the onboarding: its greeting.
class Scheduler;

class WelcomePage : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePage(Scheduler &scheduler, QWidget *parent = nullptr);
};
