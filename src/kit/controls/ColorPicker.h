#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

class QColorDialog;

// A colour well: a swatch of the current colour that opens the colour panel,
// with opacity. The panel applies every colour the user picks at once.
class ColorPicker : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorPicker(const QColor &color = Qt::white, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // The open colour panel, if any.
    QColorDialog *panel() const;

    QSize sizeHint() const override;

signals:
    // Every change of the colour, picked or set: where the page stores it.
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void openPanel();

    QColor m_color;
    QPointer<QColorDialog> m_panel;
};
