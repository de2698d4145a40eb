#pragma once

#include <QWidget>

// A thin horizontal rule between rows or under a header.
class Divider : public QWidget {
    Q_OBJECT
public:
    explicit Divider(QWidget *parent = nullptr);

    // A divider with `padding` pixels of room above and below it.
    static QWidget *padded(int padding);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
