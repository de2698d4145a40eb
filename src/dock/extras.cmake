target_sources(vantrel_dock PRIVATE
    AnalogClockView.cpp
    ClockFace.cpp
    DockArtwork.cpp
    DockBackgroundMenu.cpp
    DockClock.cpp
    DockContextMenuContent.cpp
    DockMenu.cpp
    DockMenuEntry.h
    DockTime.cpp
    FileDropTarget.cpp
    FileDropZone.cpp
    FileShelf.cpp
    FolderStyle.cpp
    IndicatorRoom.cpp
    TrashCan.cpp
    TrashContextMenu.cpp
    TrashStyle.cpp
)
target_link_libraries(vantrel_dock PUBLIC Qt6::Svg)
