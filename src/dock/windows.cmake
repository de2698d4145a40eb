target_sources(vantrel_dock PRIVATE
    DockLayout.cpp
)
