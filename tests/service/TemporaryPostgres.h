#pragma once

#include "service/store/DatabaseUrl.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A throwaway PostgreSQL cluster in a temporary folder, on a free loopback
// port, trusting local connections; stopped and removed with this object.
// Needs the server programs (initdb, pg_ctl) of a Debian postgresql package.
class TemporaryPostgres {
public:
    TemporaryPostgres();
    ~TemporaryPostgres();
    TemporaryPostgres(const TemporaryPostgres &) = delete;
    TemporaryPostgres &operator=(const TemporaryPostgres &) = delete;

    bool isRunning() const { return m_running; }
    // Why it is not running.
    QString problem() const { return m_problem; }

    // A new, empty database in the cluster.
    std::optional<DatabaseUrl> createDatabase();

private:
    bool run(const QString &program, const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_binaries;
    QString m_dataDir;
    quint16 m_port = 0;
    bool m_running = false;
    QString m_problem;
    int m_databases = 0;
};
