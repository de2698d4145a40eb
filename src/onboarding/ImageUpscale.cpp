#include "onboarding/ImageUpscale.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// The mean of two shades, rounded up: one instruction of SSE2, which the
// compiler uses for whole rows.
uchar mean(uchar a, uchar b)
{
    return uchar((unsigned(a) + b + 1) >> 1);
}

// The same for the four shades of two pixels at once.
quint32 mean(quint32 a, quint32 b)
{
    return (a | b) - (((a ^ b) >> 1) & 0x7f7f7f7fu);
}

// The point `Eighths` eighths of the way from `a` to `b` (1, 3, 5 or 7),
// by halving three times.
template <int Eighths, typename Shades> Shades towards(Shades a, Shades b)
{
    const Shades half = mean(a, b);
    if constexpr (Eighths == 1)
        return mean(a, mean(a, half));
    else if constexpr (Eighths == 3)
        return mean(mean(a, half), half);
    else if constexpr (Eighths == 5)
        return mean(half, mean(half, b));
    else
        return mean(mean(half, b), b);
}

// The four pixels scaled from one source pixel lie 3/8 and 1/8 of a pixel
// before its centre and 1/8 and 3/8 after it, between it and its neighbour
// on that side; rows alike. Between two source pixels then lie four scaled
// ones, 1/8, 3/8, 5/8 and 7/8 of the way.

// The `width` + 1 spaces between the pixels of `row`, which has a copy of
// its first and last pixel before and after it, four scaled pixels each.
void widen(const quint32 *row, int width, quint32 *out)
{
    for (qsizetype x = 0; x <= width; ++x) {
        const quint32 before = row[x - 1];
        const quint32 after = row[x];
        const quint32 half = mean(before, after);
        const quint32 quarter = mean(before, half);
        const quint32 threeQuarters = mean(half, after);
        out[4 * x] = mean(before, quarter);
        out[4 * x + 1] = mean(quarter, half);
        out[4 * x + 2] = mean(half, threeQuarters);
        out[4 * x + 3] = mean(threeQuarters, after);
    }
}

// A row `Eighths` of the way from `upper` to `lower`, shade by shade: they
// hold complemented shades, the row written plain ones.
template <int Eighths> void blend(const uchar *upper, const uchar *lower, qsizetype shades, uchar *out)
{
    for (qsizetype i = 0; i < shades; ++i)
        out[i] = uchar(~towards<Eighths>(upper[i], lower[i]));
}

// The source rows scaled across that a band of output rows needs, two at a
// time: going down, each is widened once.
class WidenedRows {
public:
    explicit WidenedRows(const QImage &source)
        : m_source(source)
    {
        for (auto &row : m_rows)
            row.resize((qsizetype(source.width()) + 1) * 4);
        m_padded.resize(qsizetype(source.width()) + 2);
    }

    // Source rows `upper` and `lower` widened.
    std::pair<const uchar *, const uchar *> pair(int upper, int lower)
    {
        const quint32 *first = row(upper, lower);
        return { reinterpret_cast<const uchar *>(first), reinterpret_cast<const uchar *>(row(lower, upper)) };
    }

private:
    const quint32 *row(int y, int kept)
    {
        for (int slot = 0; slot < 2; ++slot) {
            if (m_held[slot] == y)
                return slotRow(slot);
        }
        const int slot = m_held[0] == kept ? 1 : 0;
        // The edge pixels repeated, so that every pixel has two neighbours;
        // complemented, so that the means rounded up round down instead.
        const int width = m_source.width();
        const auto *pixels = reinterpret_cast<const quint32 *>(m_source.constScanLine(y));
        quint32 *padded = m_padded.data();
        for (int x = 0; x < width; ++x)
            padded[x + 1] = ~pixels[x];
        padded[0] = padded[1];
        padded[width + 1] = padded[width];
        widen(padded + 1, width, m_rows[slot].data());
        m_held[slot] = y;
        return slotRow(slot);
    }

    // The first two pixels scaled lie before the source row's first pixel.
    const quint32 *slotRow(int slot) const { return m_rows[slot].constData() + 2; }

    const QImage &m_source;
    QVarLengthArray<quint32, 1024> m_padded;
    std::array<QVarLengthArray<quint32, 4096>, 2> m_rows;
    std::array<int, 2> m_held { -1, -1 };
};

} // namespace

namespace ImageUpscale {

void fourfold(const QImage &source, const QRect &area, QImage &target)
{
    Q_ASSERT(source.depth() == 32 && target.depth() == 32);
    Q_ASSERT(QRect(0, 0, source.width() * 4, source.height() * 4).contains(area));
    Q_ASSERT(target.width() >= area.width() && target.height() >= area.height());
    WidenedRows rows(source);
    const int last = source.height() - 1;
    const qsizetype offset = qsizetype(area.left()) * 4;
    const qsizetype shades = qsizetype(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int phase = y % 4;
        const int centre = y / 4;
        const auto [upper, lower]
            = phase < 2 ? rows.pair(std::max(centre - 1, 0), centre) : rows.pair(centre, std::min(centre + 1, last));
        uchar *out = target.scanLine(y - area.top());
        switch (phase) {
        case 0:
            blend<5>(upper + offset, lower + offset, shades, out);
            break;
        case 1:
            blend<7>(upper + offset, lower + offset, shades, out);
            break;
        case 2:
            blend<1>(upper + offset, lower + offset, shades, out);
            break;
        default:
            blend<3>(upper + offset, lower + offset, shades, out);
        }
    }
}

} // namespace ImageUpscale
