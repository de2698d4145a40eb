#pragma once

#include <QPainterPath>
#include <QRegion>
#include <QSize>

#include <memory>
#include <optional>

class QWidget;

// Asking the compositor to blur the desktop behind a translucent window. One
// per session, chosen where the program is put together; none() asks nothing.
class BlurBehind {
public:
    virtual ~BlurBehind() = default;

    // Blurs what lies behind `outline` of `window`, in the window's
    // coordinates, where the compositor blurs; none, or an empty outline,
    // asks for no blur. A window not made yet is left alone: call again once
    // it is shown.
    virtual void set(QWidget *window, const std::optional<QPainterPath> &outline) = 0;

    // Asks nothing, as a platform without such requests: a new one, and one shared by all.
    static std::unique_ptr<BlurBehind> createNone();
    static BlurBehind &none();

    // The device pixels of a window `size` device pixels large that `outline`
    // (in device-independent pixels at `ratio`) covers at least half: the
    // outline's own pixels, never one outside the window.
    static QRegion pixelsInside(const QPainterPath &outline, const QSize &size, qreal ratio);
};
