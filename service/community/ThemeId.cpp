/*
 * Makes and checks the random IDs of shared community docks.
 */
#include "service/community/ThemeId.h"

#include <QRandomGenerator>

namespace ThemeId {

namespace {

constexpr char symbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// sizeof counts the terminating null, which is never drawn.
constexpr quint32 symbolCount = sizeof(symbols) - 1;

} // namespace

QString generate()
{
    QString id(length, Qt::Uninitialized);
    for (QChar &c : id)
        c = QLatin1Char(symbols[QRandomGenerator::system()->bounded(symbolCount)]);
    return id;
}

bool isWellFormed(const QString &id)
{
    // The ASCII bound keeps isLetterOrNumber to the same 62 symbols that generate draws from.
    return id.size() == length
        && std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

} // namespace ThemeId
