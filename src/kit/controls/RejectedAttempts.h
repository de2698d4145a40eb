#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class Beep;
class Scheduler;
class ShakeEffect;
class QWidget;

// The attempt counter of a form that refuses input. Each refusal raises it by
// one, shaking the form's views and sounding the beep, and lowers it again
// 2.0 s later without moving the views, so overlapping refusals keep the count
// up until the last one has run out. The form colours itself by the count; a
// counter without views only counts (a field that turns red, say).
class RejectedAttempts : public QObject {
    Q_OBJECT
public:
    // Shakes `view`.
    RejectedAttempts(QWidget *view, Scheduler &scheduler, Beep &beep);
    // Shakes every one of `views` together, or none.
    RejectedAttempts(const QList<QWidget *> &views, QObject *parent, Scheduler &scheduler, Beep &beep);

    int count() const { return m_count; }
    // The shake of the first view, if any.
    ShakeEffect *effect() const;

    void reject();
    // One refusal that several counters mark (each of the empty fields of a
    // form, say): each is raised, and the beep sounds once.
    static void reject(const QList<RejectedAttempts *> &counters);

signals:
    void countChanged(int count);

private:
    void raise();

    QList<QPointer<ShakeEffect>> m_effects;
    Scheduler &m_scheduler;
    Beep &m_beep;
    int m_count = 0;
};
