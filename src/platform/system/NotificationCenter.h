#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// In-process named notifications. A post may come from any thread; observers
// are always called later, on the GUI thread.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    void post(const QString &name, const QVariantMap &userInfo = {});

    // Calls `handler` for each post of `name` while `context` lives.
    QMetaObject::Connection observe(const QString &name, const QObject *context,
                                    std::function<void(const QVariantMap &)> handler);

signals:
    void posted(const QString &name, const QVariantMap &userInfo);
};
