#pragma once

#include "platform/desktop/WindowPictures.h"

#include <QObject>

#include <memory>
#include <unordered_map>

// Pictures put into a window on Qt's own connection, so that they reach the
// server in order with Qt's requests: one PutImage a picture, where Qt's flush
// of a window without shared memory sends five (clip, upload to its pixmap,
// clip, copy to the window, unclip). Large pictures go through memory shared
// with the server where it can map ours: a ShmPutImage, and a round trip
// before the memory is written again.
class X11WindowPictures : public WindowPictures {
public:
    X11WindowPictures();
    ~X11WindowPictures() override;

    bool accepts(QWindow *window, const QImage &picture, const QRect &pixels) override;
    void put(QWindow *window, const QImage &picture, const QRect &pixels) override;

private:
    struct Target;
    Target *targetFor(QWindow *window);
    void forget(QWindow *window);

    // Learnt on a window's first picture, dropped when it goes.
    std::unordered_map<QWindow *, std::unique_ptr<Target>> m_targets;
    // Holds the watches of the windows, which end with this.
    QObject m_watches;
    // Where the server cannot map our memory (another machine, no extension):
    // asked once, then every picture goes over the connection.
    bool m_refusesSharing = false;
};
