#pragma once

#include <QList>
#include <QWidget>

class AnimatedNumber;
class Scheduler;

// One dot per page: the current page's red and 12 points wide, the others
// grey at 30 % and 8 points; they change with a spring.
class PageDots : public QWidget {
    Q_OBJECT
public:
    PageDots(Scheduler &scheduler, int count, int current, QWidget *parent = nullptr);

    void setCurrent(int current);
    // The dot's diameter now.
    qreal diameter(int dot) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<AnimatedNumber *> m_emphasis;
};
