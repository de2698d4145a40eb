#pragma once

#include <QWidget>

// The thin line between groups of dock items, as tall as an icon.
class DockDivider : public QWidget {
    Q_OBJECT
public:
    DockDivider(double iconSize, bool vertical, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
