# list(APPEND DOCK_TESTS FooTest.cpp) / list(APPEND DOCK_X11_TESTS BarTest.cpp)
