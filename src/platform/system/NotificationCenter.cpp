/*
 * Posts are queued emissions of one signal; each observer is a connection that filters that signal
 * by name.
 */
#include "platform/system/NotificationCenter.h"

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo)
{
    // Queued even from this object's own thread, so observers run later from the event loop, never
    // inside post().
    QMetaObject::invokeMethod(
        this, [this, name, userInfo] { emit posted(name, userInfo); }, Qt::QueuedConnection);
}

QMetaObject::Connection NotificationCenter::observe(const QString &name, const QObject *context,
                                                    std::function<void(const QVariantMap &)> handler)
{
    return connect(this, &NotificationCenter::posted, context,
                   [name, handler = std::move(handler)](const QString &postedName, const QVariantMap &userInfo) {
                       if (postedName == name)
                           handler(userInfo);
                   });
}
