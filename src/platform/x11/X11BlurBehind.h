#pragma once

#include "platform/desktop/BlurBehind.h"

class X11Connection;

// _KDE_NET_WM_BLUR_BEHIND_REGION: x, y, width and height of each rectangle
// (device pixels) the compositor blurs behind; no property asks for no blur.
// Set on Qt's own connection with the atom of the program's connection.
class X11BlurBehind : public BlurBehind {
public:
    explicit X11BlurBehind(X11Connection &atoms);

    void set(QWidget *window, const std::optional<QPainterPath> &outline) override;

private:
    X11Connection &m_atoms;
};
