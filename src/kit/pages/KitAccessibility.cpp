/*
 * Gives Qt's accessibility an interface for each of the kit's self-painted controls, through one
 * factory that install() adds once. A widget given a role by setRole is described by that role
 * first, whatever its class. Otherwise the class name Qt passes is compared with each control's
 * meta-object name, and last CollapsibleSection is asked whether the widget is a section header.
 * Returning null leaves the widget to Qt's other interfaces.
 */
#include "kit/pages/KitAccessibility.h"

#include "kit/controls/ButtonAccessible.h"
#include "kit/controls/ColorPicker.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/SegmentedPickerAccessible.h"
#include "kit/controls/SliderAccessible.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/popovers/DropdownButton.h"
#include "kit/popovers/DropdownItem.h"
#include "kit/popovers/DropdownItemAccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

// The role is stored as a dynamic property; its presence alone decides that the override applies.
const char *const roleProperty = "kitAccessibleRole";

template <typename Control> bool is(const QString &className)
{
    return className == QLatin1String(Control::staticMetaObject.className());
}

QAccessibleInterface *kitInterface(const QString &className, QObject *object)
{
    // Only widgets are handled, because every branch below treats the object as a QWidget.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // An explicit role wins over every class match below: a button keeps ButtonAccessible with
    // that role, any other widget gets Qt's generic widget interface.
    if (const QVariant role = widget->property(roleProperty); role.isValid()) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return new ButtonAccessible(button, { QAccessible::Role(role.toInt()), {}, {} });
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    }
    // The static_casts in these branches rely on the class name having matched.
    if (is<CompactSlider>(className))
        return new SliderAccessible(static_cast<CompactSlider *>(widget));
    if (is<CustomSegmentedPicker>(className))
        return new SegmentedPickerAccessible(static_cast<CustomSegmentedPicker *>(widget));
    if (is<DropdownItem>(className))
        return new DropdownItemAccessible(static_cast<DropdownItem *>(widget));
    if (is<DropdownButton>(className)) {
        auto *button = static_cast<DropdownButton *>(widget);
        // The name comes from a lambda over the button, so it follows the button's current text.
        return new ButtonAccessible(button, { QAccessible::ButtonMenu, [button] { return button->text(); }, {} });
    }
    if (is<ColorPicker>(className)) {
        auto *picker = static_cast<ColorPicker *>(widget);
        return new ButtonAccessible(
            picker, { QAccessible::ColorChooser, [picker] { return picker->color().name(QColor::HexArgb); }, {} });
    }
    // Tried last, for any widget not matched above; the cast takes the header to be a button, and
    // the state lambda sets expanded and collapsed from the section when it is called.
    if (CollapsibleSection *section = CollapsibleSection::ofHeader(widget)) {
        return new ButtonAccessible(
            static_cast<QAbstractButton *>(widget), { QAccessible::Button, {}, [section](QAccessible::State &state) {
                                                         state.expandable = true;
                                                         state.expanded = section->isExpanded();
                                                         state.collapsed = !section->isExpanded();
                                                     } });
    }
    return nullptr;
}

} // namespace

namespace KitAccessibility {

void install()
{
    static bool installed = false;
    // exchange returns the old flag and sets it, so only the first call adds the factory.
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(kitInterface);
}

void setRole(QWidget *widget, QAccessible::Role role)
{
    // Stored as an int, which the factory turns back with role.toInt().
    widget->setProperty(roleProperty, int(role));
}

} // namespace KitAccessibility
