#pragma once

#include <QImage>
#include <QRect>

class QWindow;

// Puts part of a window's picture straight on screen, past Qt's flush of a
// repaint, where the window system lets it. One per session, chosen where the
// program is put together; where there is none, frames go through Qt.
class WindowPictures {
public:
    virtual ~WindowPictures() = default;

    // Whether `window`, on screen, takes `pixels` of its picture, `picture`,
    // as it is.
    virtual bool accepts(QWindow *window, const QImage &picture, const QRect &pixels) = 0;
    // Puts `pixels` (device pixels) of `picture`, the window's whole picture,
    // at the same place in `window`; call only where accepts() says so.
    virtual void put(QWindow *window, const QImage &picture, const QRect &pixels) = 0;
};
