#pragma once

#include <QObject>

// Tells of the real changes of one user-defaults key, by this program or read
// from the file. UserDefaults hands one out per key, so a listener wakes for
// its own key only.
class KeyNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};
