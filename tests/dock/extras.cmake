list(APPEND DOCK_TESTS
    DockContextMenuTest.cpp
    DockTimeTest.cpp
    FileShelfTest.cpp
    ItemStylesTest.cpp
    TrashCanTest.cpp
)
