#pragma once

#include "platform/settings/Setting.h"

#include <QAbstractButton>

// The full-width switch of a dock component: "Disable" in red while the
// component shows, "Enable" in green while it does not. A click flips the
// stored flag; the label follows the flag whoever writes it.
class ComponentToggleButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ComponentToggleButton(Setting<bool> flag, QWidget *parent = nullptr);

    // The flag's negation, written at once.
    void toggleComponentVisibility();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showFlag();

    Setting<bool> m_flag;
};
