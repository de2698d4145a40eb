#pragma once

#include <QCoreApplication>
#include <QThreadPool>

// The work of the thread pool done, and its results delivered.
inline void finishBackgroundWork()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}
