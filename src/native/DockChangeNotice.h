#pragma once

#include "platform/files/FileChangeWatcher.h"

#include <QObject>
#include <QTimer>

// Tells when the desktop dock's settings may have changed: the file the
// desktop stores its settings in (dconf's database) was written. A notice,
// never a poll; the writes of one change come as one notice.
class DockChangeNotice : public QObject {
    Q_OBJECT
public:
    explicit DockChangeNotice(QObject *parent = nullptr);

signals:
    void changed();

private:
    FileChangeWatcher m_store;
    QTimer m_settle;
};
