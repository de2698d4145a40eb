#pragma once

// Which dock the sidebar is editing; view state, never stored ("AppFocus" is
// the stored counterpart).
enum class DockType { nativeDock, customDock };
