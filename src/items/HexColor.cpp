/*
 * Converts between "#RRGGBB" text and QColor. colorFromHex requires a leading '#' and exactly six
 * grapheme clusters after it, then reads the hexadecimal number those characters begin with
 * through scanHex. hexString writes any valid colour back as six upper-case digits.
 */
#include "items/HexColor.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

qsizetype graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Counting boundaries after the start gives one per cluster, so "ABCDEF" counts 6 and a base
    // letter with a combining mark counts as 1.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads a hexadecimal number as a string scanner does: leading white space is
// skipped, a "0x" or "0X" prefix is allowed, the longest run of digits is read
// and the rest ignored.
std::optional<quint64> scanHex(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // The prefix is skipped only when a digit follows it, so "0x" alone reads as the digit 0.
    if (i + 2 < text.size() && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')
        && hexDigit(text.at(i + 2)) >= 0)
        i += 2;
    quint64 value = 0;
    qsizetype digits = 0;
    // Reading stops at the first non-digit: "12G456" reads 0x12, which is 18.
    for (; i < text.size() && hexDigit(text.at(i)) >= 0; ++i, ++digits)
        value = value * 16 + quint64(hexDigit(text.at(i)));
    if (digits == 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QColor> colorFromHex(const QString &text)
{
    if (!text.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const QString digits = text.mid(1);
    // Six graphemes need not all be digits: "#0x1234" reads 0x1234, giving red 0, green 0x12 (18)
    // and blue 0x34 (52).
    if (graphemeCount(digits) != 6)
        return std::nullopt;
    const std::optional<quint64> value = scanHex(digits);
    if (!value)
        return std::nullopt;
    const int red = int((*value >> 16) & 0xff);
    const int green = int((*value >> 8) & 0xff);
    const int blue = int(*value & 0xff);
    return QColor::fromRgbF(float(red / 255.0), float(green / 255.0), float(blue / 255.0), 1.0f);
}

std::optional<QString> hexString(const QColor &color)
{
    if (!color.isValid())
        return std::nullopt;
    const QColor rgb = color.spec() == QColor::ExtendedRgb ? color : color.toRgb();
    // Extended-range components reach past 0 and 1; each stays two digits.
    const auto component = [](float value) { return std::clamp(std::lround(value * 255), 0L, 255L); };
    return QString::asprintf(
        "#%02lX%02lX%02lX", component(rgb.redF()), component(rgb.greenF()), component(rgb.blueF()));
}
