#pragma once

#include <QWidget>

// The rounded "OnboardingButton" field a text input sits in, padded by
// `padding`, outlined in grey, or in red while it signals a refusal.
class FieldFrame : public QWidget {
    Q_OBJECT
public:
    FieldFrame(QWidget *field, const QMargins &padding, QWidget *parent = nullptr);

    void setAlert(bool alert);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_alert = false;
};
