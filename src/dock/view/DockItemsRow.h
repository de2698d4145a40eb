#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class DockIconView;

// Lays out the dock's items one after another along the row, centred across
// it, and hands the pointer to the icon under it. Icons are given room to draw
// their hover effects past their frames, so they overlap their neighbours;
// the row, not the widget stacking, decides which one the pointer is on.
class DockItemsRow : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QWidget *widget = nullptr;
        double leadingPadding = 0.0;
        double trailingPadding = 0.0;
        // Away from the centre line in the row's own frame, positive downwards.
        double acrossShift = 0.0;
    };

    explicit DockItemsRow(QWidget *parent = nullptr);

    // A column dock runs its items downwards.
    void setVertical(bool vertical);
    void setSpacing(double spacing);
    double spacing() const { return m_spacing; }
    void setEndPadding(double padding);
    double endPadding() const { return m_endPadding; }
    // The entries' widgets become children of the row; it owns none of them
    // beyond that.
    void setEntries(const QList<Entry> &entries);
    const QList<Entry> &entries() const { return m_entries; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The icon whose frame holds `pos` (row coordinates), if any.
    DockIconView *iconAt(const QPointF &pos) const;
    // The frame of an entry's widget, its overflow room left out.
    QRectF frameOf(const QWidget *widget) const;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QSizeF frameSize(const QWidget *widget) const;
    double along(const QSizeF &size) const;
    double across(const QSizeF &size) const;
    void relayout();
    void hoverIcon(DockIconView *icon);
    // Hovers the icon under the pointer, or none when the pointer is elsewhere.
    void followPointer();

    QList<Entry> m_entries;
    bool m_vertical = false;
    double m_spacing = 20.0;
    double m_endPadding = 0.0;
    QPointer<DockIconView> m_hovered;
    QPointer<DockIconView> m_pressed;
};
