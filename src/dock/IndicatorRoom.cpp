/*
 * Adds an icon to a column, centred. When the open-applications indicator setting is on, an empty
 * 4×8 widget is added before the icon for a dock at Right and after it for any other position. The
 * settings are read on each call.
 */
#include "dock/IndicatorRoom.h"

#include "items/SettingsKeys.h"

#include <QVBoxLayout>
#include <QWidget>

namespace IndicatorRoom {

void addIcon(QVBoxLayout *column, QWidget *icon, UserDefaults &defaults)
{
    const bool indicators = Setting<bool>(Keys::customDockOpenAppsIndicator, defaults)();
    const bool right = Setting<QString>(Keys::customDockPosition, defaults)() == QLatin1String("Right");
    // A 4-point dot and its 4-point gap.
    const auto room = [column] {
        auto *placeholder = new QWidget(column->parentWidget());
        placeholder->setFixedSize(4, 8);
        return placeholder;
    };
    // At Right the room goes above the icon; otherwise it goes below.
    if (indicators && right)
        column->addWidget(room(), 0, Qt::AlignHCenter);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    if (indicators && !right)
        column->addWidget(room(), 0, Qt::AlignHCenter);
}

} // namespace IndicatorRoom
