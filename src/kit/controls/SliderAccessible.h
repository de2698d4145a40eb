#pragma once

#include <QAccessibleWidget>

class CompactSlider;

// The compact slider as assistive technology sees it: a slider with its
// value as it reads, its range and its step, moved a step by the increase
// and decrease actions or set to a value, as the user's drag moves it.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(CompactSlider *slider);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    CompactSlider *slider() const;
    double step() const;
};
