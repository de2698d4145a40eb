list(APPEND DOCK_TESTS
    AbsoluteScreenGeometryReaderTest.cpp
    AppIconViewTest.cpp
    DockIconViewTest.cpp
    DockShapesTest.cpp
    DockViewFixture.h
    FloatingOverlayManagerTest.cpp
    FloatingUITest.cpp
)
