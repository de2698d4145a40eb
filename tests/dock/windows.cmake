list(APPEND DOCK_TESTS
    DockLayoutTest.cpp
)
