#pragma once

#include "custom_settings/ChoiceList.h"
#include "platform/settings/Setting.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DropdownHighlight;
class PopoverState;
class QWidget;

// One dropdown list of a settings page over a text key: opened beside its
// button in the page's popover with the stored value highlighted, it stores
// the chosen row's value and closes. It lives as long as its page: a list
// still open when the page goes away is hidden, and its rows do nothing more.
class DropdownList : public QObject {
    Q_OBJECT
public:
    DropdownList(ChoiceList list, Setting<QString> setting, PopoverState &popover, QObject *page);
    ~DropdownList() override;

    const Setting<QString> &setting() const { return m_setting; }

    // Rows shown disabled from the next opening on, by the value they store;
    // Return on one does nothing.
    void setDisabled(std::function<bool(const QString &value)> disabled);
    // A chosen row whose value is refused here only closes the list.
    void setAccepts(std::function<bool(const QString &value)> accepts);

    void open(const QWidget *button);
    // A row's id stores its value; -1 (Escape) stores nothing. Either closes the list.
    void select(int id);

private:
    QWidget *buildContent();

    ChoiceList m_list;
    Setting<QString> m_setting;
    PopoverState &m_popover;
    DropdownHighlight *m_highlight;
    std::function<bool(const QString &value)> m_disabled;
    std::function<bool(const QString &value)> m_accepts;
    // The list this object last put into the popover, while it exists.
    QPointer<QWidget> m_content;
};
