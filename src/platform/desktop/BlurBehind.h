#pragma once

#include <QPainterPath>
#include <QRegion>
#include <QSize>

#include <optional>

class QWidget;

// Asking the compositor to blur the desktop behind a translucent window.
namespace BlurBehind {

// Blurs what lies behind `outline` of `window`, in the window's coordinates,
// where the compositor blurs (one that honours _KDE_NET_WM_BLUR_BEHIND_REGION
// on X11); none, or an empty outline, asks for no blur. A window not made yet
// is left alone: call again once it is shown.
void set(QWidget *window, const std::optional<QPainterPath> &outline);

// The device pixels of a window `size` device pixels large that `outline`
// (in device-independent pixels at `ratio`) covers at least half: the
// outline's own pixels, never one outside the window.
QRegion pixelsInside(const QPainterPath &outline, const QSize &size, qreal ratio);

} // namespace BlurBehind
