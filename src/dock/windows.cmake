target_sources(vantrel_dock PRIVATE
    AlwaysOnTopWindowManager.cpp
    DockContent.cpp
    DockLayout.cpp
    DockWindow.cpp
    DockZones.cpp
    ReservedSpace.cpp
    RevealController.cpp
    WindowLayerAnimator.cpp
)
