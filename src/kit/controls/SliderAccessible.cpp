/*
 * Lets accessibility clients read and set a CompactSlider through QAccessibleValueInterface, and
 * step it through the increase and decrease actions. Every read goes to the slider and its
 * SliderScale. Every write, whether a directly set value or a step, ends in setCurrentValue, which
 * calls the slider's editValue.
 */
#include "kit/controls/SliderAccessible.h"

#include "kit/controls/CompactSlider.h"

#include <algorithm>
#include <cmath>

SliderAccessible::SliderAccessible(CompactSlider *slider)
    : QAccessibleWidget(slider, QAccessible::Slider)
{
}

CompactSlider *SliderAccessible::slider() const
{
    return static_cast<CompactSlider *>(widget());
}

// Without a row to name it, the slider is named by the label it draws.
QString SliderAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return slider()->valueText();
    if (t == QAccessible::Name && slider()->accessibleName().isEmpty())
        return slider()->defaultText();
    return QAccessibleWidget::text(t);
}

void *SliderAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Answering the value interface here is what lets clients see the slider's range and current
    // value.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant SliderAccessible::currentValue() const
{
    return slider()->value();
}

void SliderAccessible::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Values that do not convert, infinities and NaN are ignored, as is any value set while the
    // slider is disabled.
    if (ok && std::isfinite(number) && slider()->isEnabled())
        slider()->editValue(number);
}

QVariant SliderAccessible::maximumValue() const
{
    return slider()->scale().upper();
}

QVariant SliderAccessible::minimumValue() const
{
    return slider()->scale().lower();
}

// A slider without steps moves a twentieth of its range, as its arrow keys do.
double SliderAccessible::step() const
{
    const SliderScale &scale = slider()->scale();
    // Example: a 0 to 100 scale with no step moves by 5.
    return scale.step() > 0 ? scale.step() : (scale.upper() - scale.lower()) / 20;
}

QVariant SliderAccessible::minimumStepSize() const
{
    return step();
}

QStringList SliderAccessible::actionNames() const
{
    if (!slider()->isEnabled())
        return QAccessibleWidget::actionNames();
    return QStringList { increaseAction(), decreaseAction() } + QAccessibleWidget::actionNames();
}

void SliderAccessible::doAction(const QString &actionName)
{
    const SliderScale &scale = slider()->scale();
    const double value = slider()->value();
    // A slider with no value yet steps from the lower bound, and one outside the range steps from
    // its nearest end. So increase on a 0 to 10 slider holding 12 asks for 10 plus a step.
    const double current = std::isnan(value) ? scale.lower() : std::clamp(value, scale.lower(), scale.upper());
    if (actionName == increaseAction())
        setCurrentValue(current + step());
    else if (actionName == decreaseAction())
        setCurrentValue(current - step());
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList SliderAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == increaseAction())
        return { QStringLiteral("Right") };
    if (actionName == decreaseAction())
        return { QStringLiteral("Left") };
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
