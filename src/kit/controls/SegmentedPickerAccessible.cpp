/*
 * Exposes a CustomSegmentedPicker to accessibility clients as a grouping whose children are
 * per-segment radio buttons. The picker's interface creates a Segment for an index the first time
 * a client asks for it, registers it with QAccessible and keeps only its id. Each Segment reads
 * its name, rect, state and actions live from the picker through a guarded pointer, so it reflects
 * the current options and selection.
 */
#include "kit/controls/SegmentedPickerAccessible.h"

#include "kit/controls/CustomSegmentedPicker.h"

#include <QPointer>
#include <QWindow>

// A segment has no QObject of its own, so it is identified by the picker and its position. It
// turns invalid once the picker is destroyed or the options shrink to its index or below.
class SegmentedPickerAccessible::Segment : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Segment(CustomSegmentedPicker *picker, int index)
        : m_picker(picker)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_picker && m_index < m_picker->options().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_picker ? m_picker->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_picker); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return CustomSegmentedPicker::capitalized(m_picker->options().at(m_index));
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_picker->segmentRect(m_index).toAlignedRect();
        // segmentRect is in picker coordinates, while clients expect screen coordinates, hence the
        // mapping of the top-left corner.
        return QRect(m_picker->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::RadioButton; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.checkable = true;
        state.checked = m_picker->selection() == m_picker->options().at(m_index);
        state.disabled = !m_picker->isEnabled();
        state.invisible = !m_picker->isVisible();
        // Only the checked segment is reported as focused, and only while the picker itself holds
        // focus, which matches focusChild below.
        state.focused = state.checked && m_picker->hasFocus();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && m_picker->isEnabled() ? QStringList { pressAction() } : QStringList();
    }
    void doAction(const QString &actionName) override
    {
        // Refused while the picker is disabled or the segment is no longer valid.
        if (actionName == pressAction() && isValid() && m_picker->isEnabled())
            m_picker->chooseSegment(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<CustomSegmentedPicker> m_picker;
    int m_index;
};

SegmentedPickerAccessible::SegmentedPickerAccessible(CustomSegmentedPicker *picker)
    : QAccessibleWidget(picker, QAccessible::Grouping)
{
}

SegmentedPickerAccessible::~SegmentedPickerAccessible()
{
    // Segments are registered with QAccessible rather than held as objects, so their ids are
    // released here.
    for (const QAccessible::Id id : std::as_const(m_segments))
        QAccessible::deleteAccessibleInterface(id);
}

CustomSegmentedPicker *SegmentedPickerAccessible::picker() const
{
    return static_cast<CustomSegmentedPicker *>(widget());
}

QString SegmentedPickerAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return CustomSegmentedPicker::capitalized(picker()->selection());
    return QAccessibleWidget::text(t);
}

int SegmentedPickerAccessible::childCount() const
{
    return int(picker()->options().size());
}

QAccessibleInterface *SegmentedPickerAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Segments are appended in index order, so asking for index 3 first also creates 0 to 2. This
    // keeps each position in m_segments equal to its segment index.
    while (m_segments.size() <= index)
        m_segments.append(QAccessible::registerAccessibleInterface(new Segment(picker(), int(m_segments.size()))));
    return QAccessible::accessibleInterface(m_segments.at(index));
}

int SegmentedPickerAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Only segments already created can match; an interface that was never made cannot have been
    // handed out.
    for (qsizetype index = 0; index < m_segments.size(); ++index) {
        if (QAccessible::accessibleInterface(m_segments.at(index)) == child)
            return int(index);
    }
    return -1;
}

QAccessibleInterface *SegmentedPickerAccessible::childAt(int x, int y) const
{
    // x and y arrive in screen coordinates.
    const QPointF local = picker()->mapFromGlobal(QPoint(x, y));
    for (int index = 0; index < childCount(); ++index) {
        if (picker()->segmentRect(index).contains(local))
            return child(index);
    }
    return nullptr;
}

QAccessibleInterface *SegmentedPickerAccessible::focusChild() const
{
    if (!picker()->hasFocus())
        return nullptr;
    // A selection missing from the options makes indexOf return -1, which child() turns into null.
    return child(int(picker()->options().indexOf(picker()->selection())));
}
