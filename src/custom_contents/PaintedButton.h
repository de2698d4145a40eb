#pragma once

#include <QAbstractButton>

#include <functional>

// A button drawn by its owner: the sheets' one-off buttons (a folder's
// shortcut, the colour well, "Cancel", "Save") are each a few lines of paint.
class PaintedButton : public QAbstractButton {
    Q_OBJECT
public:
    using Paint = std::function<void(QPainter &painter, const QRectF &rect, bool down)>;

    PaintedButton(QSize sizeHint, Paint paint, QWidget *parent = nullptr);

    QSize sizeHint() const override { return m_sizeHint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_sizeHint;
    Paint m_paint;
};
