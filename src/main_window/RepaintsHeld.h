#pragma once

#include <QWidget>

// Holds back, while it lives, the repaints Qt marks for what changes in a widget.
class RepaintsHeld {
public:
    explicit RepaintsHeld(QWidget *widget)
        : m_widget(widget)
        , m_wasHeld(widget->testAttribute(Qt::WA_UpdatesDisabled))
    {
        widget->setAttribute(Qt::WA_UpdatesDisabled);
    }
    ~RepaintsHeld() { m_widget->setAttribute(Qt::WA_UpdatesDisabled, m_wasHeld); }
    Q_DISABLE_COPY_MOVE(RepaintsHeld)

private:
    QWidget *m_widget;
    bool m_wasHeld;
};
