/*
 * Reads the native Dock's settings on a thread-pool thread and delivers a copy of the result to
 * the GUI thread.
 */
#include "custom_settings/BackgroundDockLoad.h"

#include "native/DockSettings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

void loadDockSettingsInBackground(
    ShellRunner &runner, QObject *context, std::function<void(const DockTempSettings &settings)> loaded)
{
    // The guard is made here and read only back on the GUI thread.
    QThreadPool::globalInstance()->start(
        [&runner, guard = QPointer<QObject>(context), loaded = std::move(loaded)]() mutable {
            DockSettings reader(runner);
            reader.loadDockSettings();
            // Posting to the application object queues the callback on the GUI thread; the
            // settings are copied out of the reader before it is destroyed on the worker.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard = std::move(guard), loaded = std::move(loaded), value = reader.tempSettings()] {
                    // The context is checked here, on the GUI thread, so a receiver deleted
                    // meanwhile never gets the value.
                    if (guard)
                        loaded(value);
                },
                Qt::QueuedConnection);
        });
}
