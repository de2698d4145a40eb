#pragma once

#include <QLabel>

class UserDefaults;

// A strip along the top of its parent that says why the settings could not be
// saved, while they cannot: the changes are kept and tried again, and the
// user knows to make room. It hides once a save succeeds.
class SettingsSaveNotice : public QLabel {
    Q_OBJECT
public:
    SettingsSaveNotice(const UserDefaults &defaults, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFailure();
    void place();

    const UserDefaults &m_defaults;
};
