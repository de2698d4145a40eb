list(APPEND DOCK_TESTS
    DockIconViewTest.cpp
    FloatingUITest.cpp
)
