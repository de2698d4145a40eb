list(APPEND DOCK_TESTS
    DockClockTest.cpp
    DockContextMenuTest.cpp
    DockExtrasRenderTest.cpp
    DockExtrasViewsTest.cpp
    DockTimeTest.cpp
    FileShelfTest.cpp
    ItemStylesTest.cpp
    TrashCanTest.cpp
)
