#pragma once

#include <QList>
#include <QListWidget>
#include <QWidget>

// A list of rows in a rounded grey box of a fixed height, scrolling when the
// rows need more room. A reorderable list lets the user drag a row to another
// place; it reports the move and leaves the rows as they are, for the page
// rebuilds them from the store the move is written to.
class FramedList : public QWidget {
    Q_OBJECT
public:
    FramedList(int height, bool reorderable, QWidget *parent = nullptr);

    // A new row for the list, empty for the caller to fill, that a screen
    // reader reads as an item of the list by `name`.
    static QWidget *makeRow(const QString &name);
    // Replaces the rows; the list takes ownership of them.
    void setRows(const QList<QWidget *> &rows);
    int count() const;
    QWidget *row(int index) const;

signals:
    // The rows at `offsets` were dragged before the row at `destination`
    // (a position in the list as it was; the count for the end).
    void moved(const QList<qsizetype> &offsets, qsizetype destination);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class ListWidget;

    QListWidget *m_list;
};
