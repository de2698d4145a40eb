#pragma once

#include <QAbstractButton>

// A button across the whole width: its text (14, "PrimaryText") 23 high with
// 10 above and below, on "LighterOnboardingButton" in a grey outline of
// radius 8.
class WideButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit WideButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    // Another fill (a palette name), label height and room above and below it.
    WideButton(const QString &text, const QString &fillName, int labelHeight, int verticalPadding, QWidget *parent);

    // How much darker the fill is while pressed (as QColor::darker takes it); 110 by default.
    void setPressedDarkness(int factor) { m_pressedDarkness = factor; }

    void paintEvent(QPaintEvent *event) override;
    // Draws the label in `rect` in `colour`: by default the text, centred.
    virtual void paintLabel(QPainter &painter, const QRectF &rect, const QColor &colour);

private:
    QString m_fillName;
    int m_labelHeight;
    int m_verticalPadding;
    int m_pressedDarkness = 110;
};
