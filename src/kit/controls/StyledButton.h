#pragma once

#include "kit/style/ButtonStyle.h"

#include <QAbstractButton>

#include <memory>

class QVariantAnimation;

// A push button drawn by a ButtonStyle: an optional symbol, then the text, on
// a capsule.
class StyledButton : public QAbstractButton {
    Q_OBJECT
public:
    StyledButton(const QString &text, std::unique_ptr<ButtonStyle> style, QWidget *parent = nullptr);
    ~StyledButton() override;

    // The symbol is drawn in the text colour, or in the named palette colour.
    void setSymbol(const QString &symbolName, const QString &tintColorName = {});
    QString symbol() const { return m_symbol; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void pressChanged(bool down);

    std::unique_ptr<ButtonStyle> m_style;
    QString m_symbol;
    QString m_symbolTint;
    qreal m_pressed = 0;
    QVariantAnimation *m_pressAnimation;
};
