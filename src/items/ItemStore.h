#pragma once

#include <QObject>

// Base of the shared item stores: observers hear before and after every change
// of the store's list.
class ItemStore : public QObject {
    Q_OBJECT
signals:
    void aboutToChange();
    void changed();
};
