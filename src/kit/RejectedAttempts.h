#pragma once

#include <QObject>

class Beep;
class Scheduler;
class ShakeEffect;
class QWidget;

// The attempt counter of a form that refuses input. Each refusal raises it by
// one, shaking the form's view and sounding the beep, and lowers it again
// 2.0 s later without moving the view, so overlapping refusals keep the count
// up until the last one has run out. The form colours itself by the count.
class RejectedAttempts : public QObject {
    Q_OBJECT
public:
    // Shakes `view`; without a scheduler or beep the program's are used.
    explicit RejectedAttempts(QWidget *view, Scheduler *scheduler = nullptr, Beep *beep = nullptr);

    int count() const { return m_count; }
    ShakeEffect *effect() const { return m_effect; }

    void reject();

signals:
    void countChanged(int count);

private:
    Scheduler &scheduler() const;
    Beep &beep() const;

    ShakeEffect *m_effect;
    Scheduler *m_scheduler;
    Beep *m_beep;
    int m_count = 0;
};
