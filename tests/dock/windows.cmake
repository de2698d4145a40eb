list(APPEND DOCK_TESTS
    AlwaysOnTopWindowManagerTest.cpp
    DockLayoutTest.cpp
    ReservedSpaceTest.cpp
    RevealControllerTest.cpp
)
