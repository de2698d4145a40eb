#pragma once

#include <QAbstractButton>

// The "xmark" that closes a sheet or a banner: 12 semibold, grey at half
// opacity, without a bezel.
class CloseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CloseButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
