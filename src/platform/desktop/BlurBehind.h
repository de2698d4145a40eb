#pragma once

#include <QRegion>

#include <optional>

class QWidget;

// Asking the compositor to blur the desktop behind a translucent window.
namespace BlurBehind {

// Blurs what lies behind `region` of `window`, in the window's coordinates,
// where the compositor blurs (one that honours _KDE_NET_WM_BLUR_BEHIND_REGION
// on X11); none, or an empty region, asks for no blur. A window not made yet
// is left alone: call again once it is shown.
void set(QWidget *window, const std::optional<QRegion> &region);

} // namespace BlurBehind
