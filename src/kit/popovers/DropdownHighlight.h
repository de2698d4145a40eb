#pragma once

#include <QObject>

// The highlighted row of one dropdown list: an id shared by all its rows,
// owned by the page that opens the list.
class DropdownHighlight : public QObject {
    Q_OBJECT
public:
    explicit DropdownHighlight(int value = 0, QObject *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);

signals:
    void changed(int value);

private:
    int m_value;
};
