#pragma once

#include <QColor>

// The colour of a tab's symbol and title in the sidebar.
QColor tabLabelColor(bool selected);
