#pragma once

#include "dock/view/DockPartFactory.h"

#include <functional>

class UserDefaults;

// The dock's own parts: its clock, the background menu and the file drop zone.
class DockPartViews : public DockPartFactory {
public:
    struct Actions {
        // Brings the main window forward ("Preferences...").
        std::function<void()> openAppWindow;
        // Ends the program ("Quit").
        std::function<void()> terminateApp;
    };

    DockPartViews(Actions actions, UserDefaults &defaults);

    QWidget *createClockView(const DockViewServices &services, QWidget *parent) override;
    QMenu *createBackgroundMenu(QWidget *parent) override;
    QWidget *createDropZone(bool vertical, QWidget *parent) override;

private:
    Actions m_actions;
    UserDefaults &m_defaults;
};
