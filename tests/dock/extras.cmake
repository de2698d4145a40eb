list(APPEND DOCK_TESTS
    DockClockTest.cpp
    DockContextMenuTest.cpp
    DockTimeTest.cpp
    FileShelfTest.cpp
    ItemStylesTest.cpp
    TrashCanTest.cpp
)
