#pragma once

#include "kit/style/ToggleButtonStyle.h"

#include <QAbstractButton>

#include <functional>

// An on/off setting, drawn as the toggle pill at its right edge. `toggled` is
// every change of the value; `clicked` is the user's own flip.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    // Where the user's flip is stored. The switch shows the new value only
    // once it is stored, so that a change action finds the setting written.
    void setWrite(std::function<void(bool on)> write);

    // While its value is being read the switch shows none, not a wrong one,
    // and takes no click.
    void setLoading(bool loading);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The value changed while the switch is on screen, whoever changed it. The
    // value it is built with, or that it comes back on screen with, does not
    // count: this is where a page reacts to the setting.
    void changed(bool on);
    // The switch came on screen, that is its page was shown.
    void appeared();

protected:
    // Called as the switch comes on screen, before `appeared`; a value set
    // here is the one it appears with and runs no change action.
    virtual void aboutToAppear() {}

    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRectF pillRect() const;

    ToggleButtonStyle m_style;
    std::function<void(bool on)> m_write;
    bool m_appearing = false;
    bool m_loading = false;
};
