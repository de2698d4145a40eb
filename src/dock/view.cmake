target_sources(vantrel_dock PRIVATE
    AbsoluteScreenGeometryReader.cpp
    AnimatedValue.cpp
    DockIconView.cpp
    DockViewServices.cpp
    DropShadow.cpp
    FloatingOverlayManager.cpp
    FloatingUI.cpp
    HoverEffect.cpp
    HoverLabel.cpp
    HoverLabelWindow.cpp
)
