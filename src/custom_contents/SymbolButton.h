#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

// A borderless button that is only a symbol in one colour, optionally on a
// circle of the same colour at a tenth of its strength. Its accessible name
// says what it does ("Remove Mail"): nothing else does.
class SymbolButton : public QAbstractButton {
    Q_OBJECT
public:
    // `colorName` names a palette colour, read at every paint.
    SymbolButton(const QString &symbol, const QString &colorName, int symbolSize, QWidget *parent = nullptr);

    // Draws the symbol on a faint circle, `padding` around it.
    void setCircle(int padding);

    QString symbol() const { return m_symbol; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    QString m_colorName;
    int m_symbolSize;
    std::optional<int> m_circlePadding;
};
