/*
 * Shows a ChoiceList as a popover with one row per choice, bound to one string setting. Each call
 * to open rebuilds the rows, sets the shared highlight to the current value, and greys out rows
 * the disabled predicate rejects. A click goes through select, which writes the chosen value if
 * the accepts predicate allows it and then closes the popover. A list with a scroll height is
 * wrapped in a scroll area that keeps the highlighted row in view.
 */
#include "custom_settings/DropdownList.h"

#include "kit/controls/Divider.h"
#include "kit/controls/ScrollBar.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/DropdownItem.h"
#include "kit/popovers/PopoverState.h"
#include "kit/popovers/SectionHeader.h"

#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int inset = 12;

} // namespace

DropdownList::DropdownList(ChoiceList list, Setting<QString> setting, PopoverState &popover, QObject *page)
    : QObject(page)
    , m_list(std::move(list))
    , m_setting(std::move(setting))
    , m_popover(popover)
    , m_highlight(new DropdownHighlight(0, this))
{
}

DropdownList::~DropdownList()
{
    // Hides the popover only while it still shows this list's rows, so another list's open popover
    // is left alone.
    if (m_content && m_popover.content() == m_content)
        m_popover.hidePopover();
}

void DropdownList::setDisabled(std::function<bool(const QString &value)> disabled)
{
    m_disabled = std::move(disabled);
}

void DropdownList::setAccepts(std::function<bool(const QString &value)> accepts)
{
    m_accepts = std::move(accepts);
}

void DropdownList::open(const QWidget *button)
{
    m_highlight->setValue(m_list.idOf(m_setting.value()));
    m_content = buildContent();
    const QPointF position = m_popover.frameInHost(button).topLeft() + m_list.look.popoverOffset;
    m_popover.present(m_content, m_list.look.popoverSize, position);
}

void DropdownList::select(int id)
{
    // A refused value is not written but still closes the popover. An id with no choice closes it
    // when the id is -1 or when unknownIDCloses is set; any other such id leaves it open.
    if (const ListChoice *choice = m_list.choice(id)) {
        if (!m_accepts || m_accepts(choice->value))
            m_setting.setValue(choice->value);
    } else if (id != -1 && !m_list.unknownIDCloses) {
        return;
    }
    m_popover.hidePopover();
}

QWidget *DropdownList::buildContent()
{
    const ListLook &look = m_list.look;
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(int(look.spacing));

    const int lastItem = m_list.lastItem();
    QSet<int> disabled;
    // Ids run from 0 to lastItem in row order across all groups, matching the numbering below. The
    // predicate is asked once per row, and the set is copied into the click handler, so a greyed
    // row ignores clicks.
    for (int id = 0; id <= lastItem; ++id) {
        if (m_disabled && m_disabled(m_list.choice(id)->value))
            disabled.insert(id);
    }
    // Once this list or its page is gone, a row still on screen does nothing.
    const auto choose = [list = QPointer<DropdownList>(this), disabled](int chosen) {
        if (list && !disabled.contains(chosen))
            list->select(chosen);
    };

    QList<QWidget *> rowWidgets;
    // The count carries across groups: in the reveal-modifier list, "None" is id 0, the three
    // single keys are 1 to 3, and "Option + Command" is 4.
    int id = 0;
    for (qsizetype group = 0; group < m_list.groups.size(); ++group) {
        // A divider goes before every group except the first, and a group with an empty header
        // gets no header.
        if (group > 0)
            layout->addWidget(Divider::padded(int(look.dividerPadding)));
        const ListGroup &rows = m_list.groups.at(group);
        if (!rows.header.isEmpty())
            layout->addWidget(new SectionHeader(rows.header));
        for (const ListChoice &choice : rows.choices) {
            DropdownItem::Row row;
            row.title = choice.title;
            row.icon = choice.symbol;
            row.iconColor = choice.tintColor();
            row.isDisabled = disabled.contains(id);
            row.subtitle = choice.subtitle;
            row.itemID = id;
            row.lastItem = lastItem;
            rowWidgets.append(new DropdownItem(row, *m_highlight, choose));
            layout->addWidget(rowWidgets.last());
            ++id;
        }
    }
    // Without a scroll height, the bare column is returned at the look's width.
    if (!look.scrollHeight) {
        column->setFixedWidth(look.width);
        return column;
    }
    auto *area = new QScrollArea;
    area->setFixedSize(look.width, *look.scrollHeight);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBar::install(area);
    // The popover's own background shows through.
    area->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    area->setWidget(column);
    // The highlighted row stays in sight as the keys move it, and when the
    // list opens, once it is laid out.
    const auto reveal = [area, rowWidgets](int highlighted) {
        // A highlight out of range yields no row and scrolls nothing.
        if (QWidget *row = rowWidgets.value(highlighted))
            area->ensureWidgetVisible(row, 0, 0);
    };
    connect(m_highlight, &DropdownHighlight::changed, area, reveal);
    // Deferred to the event loop so the scroll area has laid out the rows first. The highlight
    // captured is the one set when the list was built.
    QTimer::singleShot(0, area, [reveal, highlighted = m_highlight->value()] { reveal(highlighted); });
    return area;
}
