target_sources(vantrel_dock PRIVATE
    AnalogClockView.cpp
    ClockFace.cpp
    DockArtwork.cpp
    DockBackgroundMenu.cpp
    DockClock.cpp
    DockContextMenuContent.cpp
    DockExtraViews.cpp
    DockMenu.cpp
    DockMenuEntry.h
    DockTime.cpp
    FileDropZone.cpp
    FileShelf.cpp
    FileShelfItem.cpp
    FolderIconView.cpp
    FolderStyle.cpp
    TemporaryFileIconView.cpp
    TrashCan.cpp
    TrashContextMenu.cpp
    TrashIconView.cpp
    TrashStyle.cpp
)
target_link_libraries(vantrel_dock PUBLIC Qt6::Svg)
