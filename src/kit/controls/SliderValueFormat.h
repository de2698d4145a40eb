#pragma once

#include <QLocale>
#include <QString>

// How a slider writes its current value at the right of its label row: with a
// fixed number of fraction digits in the user's locale, or as a whole number
// cut toward zero.
class SliderValueFormat {
public:
    static SliderValueFormat fractionDigits(int digits);
    static SliderValueFormat wholeNumber();

    QString text(double value, const QLocale &locale = QLocale()) const;

private:
    SliderValueFormat(bool whole, int digits);

    bool m_whole;
    int m_digits;
};
