#pragma once

#include "support/TabWalk.h"

#include <QAccessible>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <cmath>

// Reading a window as assistive technology does, through Qt's accessibility:
// what a screen reader is told of the controls on screen, and whether the
// keyboard reaches every one that acts.
namespace AccessibleWalk {

// Whether a node of this role is something the user works (a button, a
// switch, a slider, a field, a row of a list) rather than text or a frame.
inline bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ColorChooser:
        return true;
    default:
        return false;
    }
}

// The nodes under `root` (its own included) that are on screen, in reading
// order of the tree.
inline QList<QAccessibleInterface *> shown(QObject *root)
{
    QList<QAccessibleInterface *> found;
    QList<QAccessibleInterface *> pending { QAccessible::queryAccessibleInterface(root) };
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        if (!node || !node->isValid() || node->state().invisible)
            continue;
        found << node;
        QList<QAccessibleInterface *> children;
        for (int index = 0; index < node->childCount(); ++index)
            children << node->child(index);
        pending = children + pending;
    }
    return found;
}

inline QString describe(QAccessibleInterface *node)
{
    const QObject *object = node->object();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(
                 QAccessible::staticMetaObject.enumerator(QAccessible::staticMetaObject.indexOfEnumerator("Role"))
                     .valueToKey(node->role())),
            node->text(QAccessible::Name),
            object ? QString::fromLatin1(object->metaObject()->className())
                   : QStringLiteral("part of %1")
                         .arg(node->parent() && node->parent()->object()
                                 ? QString::fromLatin1(node->parent()->object()->metaObject()->className())
                                 : QStringLiteral("?")));
}

// One line for each control on screen under `root` that a screen reader
// cannot tell apart or read: one without a name, a slider without its value,
// range and step.
inline QStringList readerFaults(QObject *root)
{
    QStringList faults;
    for (QAccessibleInterface *node : shown(root)) {
        if (!isControl(node->role()))
            continue;
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            faults << describe(node) + QStringLiteral(" has no name");
        if (node->role() != QAccessible::Slider)
            continue;
        QAccessibleValueInterface *value = node->valueInterface();
        if (!value) {
            faults << describe(node) + QStringLiteral(" has no value");
            continue;
        }
        const double current = value->currentValue().toDouble();
        const double low = value->minimumValue().toDouble();
        const double high = value->maximumValue().toDouble();
        const double step = value->minimumStepSize().toDouble();
        if (!(low < high) || !(step > 0) || !std::isfinite(current) || node->text(QAccessible::Value).isEmpty())
            faults << describe(node)
                    + QStringLiteral(" reads %1 in %2…%3 by %4")
                          .arg(node->text(QAccessible::Value))
                          .arg(low)
                          .arg(high)
                          .arg(step);
    }
    return faults;
}

// Whether `widget` is a label holding a link the pointer follows.
inline bool isLink(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    return label && (label->textInteractionFlags() & Qt::LinksAccessibleByMouse)
        && label->text().contains(QLatin1String("<a "));
}

// The widgets on screen in `window` that act: every control of the tree
// that is a widget of its own and can be used now, and every link. The rows
// of a list are not among them: the list's own keys move between them.
inline QList<QWidget *> controlsThatAct(QWidget *window)
{
    QList<QWidget *> controls;
    for (QAccessibleInterface *node : shown(window)) {
        auto *widget = qobject_cast<QWidget *>(node->object());
        const bool acts = (isControl(node->role()) && node->role() != QAccessible::ListItem) || isLink(widget);
        if (widget && acts && widget->isEnabled() && widget->isVisibleTo(window) && !controls.contains(widget))
            controls << widget;
    }
    return controls;
}

// One line for each control that acts in `window` and that one round of Tab,
// from where the focus is, never reaches.
inline QStringList unreachableByTab(QWidget *window, int limit = 200)
{
    const QList<QWidget *> stops = TabWalk::cycle(window, limit);
    QStringList faults;
    for (QWidget *control : controlsThatAct(window)) {
        if (!stops.contains(control))
            faults << describe(QAccessible::queryAccessibleInterface(control)) + QStringLiteral(" is no Tab stop");
    }
    return faults;
}

} // namespace AccessibleWalk
