#pragma once

#include "kit/controls/ToggleSwitch.h"

class LoginItemService;

// The toggle pill over the program's login-item registration: it shows whether
// the program starts at login (read afresh each time it comes on screen), and
// the user's flip registers or unregisters it. After a failed change it shows
// the registration as it really is.
class LaunchAtLoginToggle : public ToggleSwitch {
    Q_OBJECT
public:
    explicit LaunchAtLoginToggle(LoginItemService &service, QWidget *parent = nullptr);

protected:
    void nextCheckState() override;
    void aboutToAppear() override;

private:
    LoginItemService &m_service;
};
