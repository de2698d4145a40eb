#pragma once

#include <QList>

#include <algorithm>

// The list with the elements at `offsets` moved to `destination`, the way a
// list view reorders dragged rows: the moved elements keep their relative
// order and land before the element that stood at `destination` (a position
// in the list as it was, from 0 to its length). Offsets outside the list and
// repeated offsets are ignored.
template <typename T>
QList<T> moveOffsets(const QList<T> &list, QList<qsizetype> offsets, qsizetype destination)
{
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    offsets.removeIf([&](qsizetype offset) { return offset < 0 || offset >= list.size(); });
    destination = std::clamp<qsizetype>(destination, 0, list.size());

    QList<T> moved;
    QList<T> rest;
    qsizetype insertAt = destination;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (std::binary_search(offsets.cbegin(), offsets.cend(), i)) {
            moved.append(list.at(i));
            if (i < destination)
                --insertAt;
        } else {
            rest.append(list.at(i));
        }
    }
    for (qsizetype i = 0; i < moved.size(); ++i)
        rest.insert(insertAt + i, moved.at(i));
    return rest;
}
