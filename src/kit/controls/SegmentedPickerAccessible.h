#pragma once

#include <QAccessibleWidget>
#include <QList>

class CustomSegmentedPicker;

// The segmented picker as assistive technology sees it: a group of radio
// buttons, one a segment, the selected one checked; pressing one selects it
// as a click does.
class SegmentedPickerAccessible : public QAccessibleWidget {
public:
    explicit SegmentedPickerAccessible(CustomSegmentedPicker *picker);
    ~SegmentedPickerAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    class Segment;

    CustomSegmentedPicker *picker() const;

    // The segments' interfaces, made when first asked for and kept by Qt's
    // registry until the picker goes.
    mutable QList<QAccessible::Id> m_segments;
};
