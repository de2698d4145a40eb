#pragma once

#include <QByteArray>
#include <QtGlobal>

// The test process's own time zone (TZ) for the guard's lifetime; the
// system's is left alone. Local times follow it at once.
class ProcessTimeZone {
public:
    explicit ProcessTimeZone(const char *zone)
        : m_wasSet(qEnvironmentVariableIsSet("TZ"))
        , m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
    }
    ~ProcessTimeZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
    }
    Q_DISABLE_COPY_MOVE(ProcessTimeZone)

private:
    bool m_wasSet;
    QByteArray m_saved;
};
