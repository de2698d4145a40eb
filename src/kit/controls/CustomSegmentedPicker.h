#pragma once

#include <QStringList>
#include <QWidget>

// One of a few text options as a row of separate capsules, each with its
// symbol and its name capitalised. The selected segment is the one equal to
// the selection exactly; clicking a segment selects that option.
class CustomSegmentedPicker : public QWidget {
    Q_OBJECT
public:
    explicit CustomSegmentedPicker(const QStringList &options, QWidget *parent = nullptr);

    QStringList options() const { return m_options; }
    QString selection() const { return m_selection; }
    // Shows `selection`, whether or not it is one of the options.
    void setSelection(const QString &selection);

    // The symbol of an option, looked up without regard to case; empty when none.
    static QString segmentIconName(const QString &option);
    // First letter of every word upper case, the rest lower case.
    static QString capitalized(const QString &text);

    // Where the segment of the option at `index` is drawn.
    QRectF segmentRect(int index) const;
    // Selects the option at `index` as a click on its segment does.
    void chooseSegment(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Every click on a segment, the selected one included: where the caller
    // writes the option to its storage.
    void activated(const QString &option);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QList<QRectF> segmentRects() const;
    int segmentAt(QPointF position) const;
    void announceChecked(int index) const;

    QStringList m_options;
    QString m_selection;
    int m_pressedSegment = -1;
};
