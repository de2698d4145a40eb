#pragma once

#include "kit/pages/SheetFrame.h"

class QLineEdit;
class QListWidget;

// Picks one of the program's symbols for a folder: a grid to click, narrowed
// by a search over the symbols' names. Choosing one closes the picker.
class SymbolPicker : public SheetFrame {
    Q_OBJECT
public:
    SymbolPicker(const QString &selected, QWidget *presenter);

    QLineEdit *searchField() const { return m_search; }
    QListWidget *grid() const { return m_grid; }

    void choose(const QString &symbol);

signals:
    void symbolChosen(const QString &symbol);

private:
    void filter(const QString &text);

    QLineEdit *m_search;
    QListWidget *m_grid;
};
