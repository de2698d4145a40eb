#pragma once

#include "platform/settings/KeyNotifier.h"
#include "platform/settings/UserDefaults.h"

#include <QObject>
#include <QStringList>

// The changes of the given user-defaults keys, in the order their notices came.
class KeyChanges : public QObject {
public:
    KeyChanges(const UserDefaults &defaults, const QStringList &keys)
    {
        QStringList once = keys;
        once.removeDuplicates();
        for (const QString &key : std::as_const(once))
            connect(defaults.notifier(key), &KeyNotifier::changed, this, [this, key] { m_keys.append(key); });
    }

    const QStringList &keys() const { return m_keys; }

private:
    QStringList m_keys;
};
