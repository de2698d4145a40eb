target_sources(vantrel_dock PRIVATE
    ClockFace.cpp
    DockBackgroundMenu.cpp
    DockContextMenuContent.cpp
    DockMenu.cpp
    DockMenuEntry.h
    DockTime.cpp
    FileShelf.cpp
    FolderStyle.cpp
    TrashCan.cpp
    TrashContextMenu.cpp
    TrashStyle.cpp
)
target_link_libraries(vantrel_dock PUBLIC Qt6::Svg)
