list(APPEND DOCK_TESTS
    AppIconViewTest.cpp
    DockIconViewTest.cpp
    DockShapesTest.cpp
    DockViewFixture.h
    FloatingOverlayManagerTest.cpp
    FloatingUITest.cpp
)
