/*
 * Reads and writes one JSON array under a user-defaults key, and watches that key. readArray
 * yields the array only when the stored value is a byte array whose JSON is an array. Any other
 * value that is present is remembered in m_unreadable, and the next write copies it aside first.
 * m_saving marks the list's own writes so that the change watcher skips them.
 */
#include "items/StoredList.h"

#include "platform/settings/KeyNotifier.h"
#include "platform/settings/UserDefaults.h"

#include <QJsonDocument>

#include <iostream>

StoredList::StoredList(UserDefaults &defaults, QString key)
    : m_defaults(defaults), m_key(std::move(key))
{
}

std::optional<QJsonArray> StoredList::readArray()
{
    // Each read starts afresh, so a value that has since become readable is no longer copied aside
    // on the next save.
    m_unreadable.reset();
    const QVariant stored = m_defaults.value(m_key);
    // No value at all is an empty list, not an unreadable one, so nothing is kept.
    if (!stored.isValid())
        return std::nullopt;
    if (stored.typeId() == QMetaType::QByteArray) {
        const QJsonDocument document = QJsonDocument::fromJson(stored.toByteArray());
        if (document.isArray())
            return document.array();
    }
    keepUnreadable();
    return std::nullopt;
}

void StoredList::onChangedElsewhere(QObject *context, std::function<void()> reload)
{
    QObject::connect(m_defaults.notifier(m_key), &KeyNotifier::changed, context,
                     [this, reload = std::move(reload)] {
                         // m_saving is true only around write's setValue, so only a change
                         // signalled within that call is dropped.
                         if (!m_saving)
                             reload();
                     });
}

void StoredList::keepUnreadable()
{
    m_unreadable = m_defaults.value(m_key);
}

void StoredList::write(const QJsonArray &array)
{
    // The copy is written before the new value replaces the original bytes, then cleared, so only
    // the first save after a failed read makes it.
    if (m_unreadable) {
        const QString copy = m_key + QStringLiteral(".unreadable");
        m_defaults.setValue(copy, *m_unreadable);
        std::cout << "Kept the unreadable " << m_key.toStdString() << " list under " << copy.toStdString()
                  << std::endl;
        m_unreadable.reset();
    }
    m_saving = true;
    m_defaults.setValue(m_key, QJsonDocument(array).toJson(QJsonDocument::Compact));
    m_saving = false;
}
