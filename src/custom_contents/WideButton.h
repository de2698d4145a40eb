#pragma once

#include <QAbstractButton>

// A button across the whole width: its text (14, "PrimaryText") 23 high with
// 10 above and below, on "LighterOnboardingButton" in a grey outline of
// radius 8.
class WideButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit WideButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
