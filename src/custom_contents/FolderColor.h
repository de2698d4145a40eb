#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The colours a folder can be given by name in the add-folder sheet.
struct FolderColor {
    // The row's title and the value stored with the folder.
    QString name;
    // The dot drawn in the row.
    QColor dot;

    // The nine colours in list order, for the current appearance.
    static QList<FolderColor> all();
    // The row of `name`, matched exactly; 0 when it is not listed.
    static int indexOf(const QString &name);
    // The colour a stored name stands for, in any letter case; blue for any
    // other text.
    static QColor colorFromName(const QString &name);
};
