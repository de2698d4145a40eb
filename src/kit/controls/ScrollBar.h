#pragma once

#include <QScrollBar>

class QAbstractScrollArea;

// The scroll bar of the panes and sheets: a slim rounded handle in grey that
// stands out from the page in either appearance, on a clear track with room
// on both sides, shown only while the content is larger than its area.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Gives `area` these bars where it scrolls, shown as needed. The area
    // itself takes no focus: Tab goes to the controls inside, which the area
    // scrolls into view.
    static void install(QAbstractScrollArea *area);
    static QColor handleColour();
    // The handle as drawn.
    QRect handleRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};
