#pragma once

#include <QApplication>
#include <QEvent>
#include <QTest>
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

// Returns once the events posted so far have been handled, the window paints
// asked for among them: Qt posts those at low priority, as this posts its
// own, later one. False if that takes more than `timeoutMs`.
inline bool awaitPostedPaints(int timeoutMs = 10'000)
{
    class Marker : public QObject {
    public:
        bool event(QEvent *event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            reached = true;
            return true;
        }
        bool reached = false;
    };
    Marker marker;
    QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority);
    return QTest::qWaitFor([&] { return marker.reached; }, timeoutMs);
}
