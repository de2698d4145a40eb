#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

// Counts the paint events that reach the widgets of one window.
class PaintEvents : public QObject {
public:
    explicit PaintEvents(const QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window)
            ++count;
        return false;
    }

    int count = 0;

private:
    const QWidget *m_window;
};

// Counts the paint events that reach one widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }

    int count = 0;
};
