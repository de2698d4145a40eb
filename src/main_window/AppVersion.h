#pragma once

#include <QString>

// The program's version as the main window shows and sends it: the
// application's version, or "Unknown" when it has none.
QString appVersion();
