list(APPEND DOCK_TESTS FloatingUITest.cpp)
