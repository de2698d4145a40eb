/*
 * Converts in both directions between libplist node trees and QVariant trees, using recursive
 * walks that stop at maximumDepth. Parsing chooses the binary or XML reader from the bytes
 * themselves, builds a node tree owned by Node, and maps that tree to QVariant. Writing maps a
 * QVariant to a Node tree and then serializes it. An unsupported type, a depth overflow or a
 * failed parse yields nothing rather than a partial value.
 */
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>

#include <plist/plist.h>

#include <limits>
#include <memory>

namespace {

// Deeper nesting than any real preference file; stops hostile files from
// exhausting the stack.
constexpr int maximumDepth = 256;

// Property-list dates count seconds from the start of 2001 (UTC).
const QDateTime &referenceDate()
{
    // A function-local static built once on first use, so every date conversion shares one UTC
    // origin.
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

// Frees a whole node tree. A child handed to its parent with release() is afterwards owned and
// freed through that parent.
struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Strings and buffers returned by libplist are freed with free(); a null pointer is ignored.
struct CharsDeleter {
    void operator()(char *text) const { free(text); }
};
using Chars = std::unique_ptr<char, CharsDeleter>;

// Returns nothing for a null node, for nesting deeper than maximumDepth (the root is depth 0, so
// at most 257 levels), or for a node type with no case below. One such child empties the whole
// result.
std::optional<QVariant> toVariant(plist_t node, int depth)
{
    if (!node || depth > maximumDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char *rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &rawKey, &item);
            // Wrapped before the null-item check, so that any key buffer returned with the final,
            // empty step is freed as well.
            const Chars key(rawKey);
            // A null item marks the end of the dictionary.
            if (!item)
                break;
            std::optional<QVariant> value = toVariant(item, depth + 1);
            if (!value) {
                free(iter);
                return std::nullopt;
            }
            // QVariantMap::insert replaces an existing entry, so a repeated key keeps the value
            // read last.
            map.insert(QString::fromUtf8(key.get()), *std::move(value));
        }
        free(iter);
        return map;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i) {
            std::optional<QVariant> value = toVariant(plist_array_get_item(node, i), depth + 1);
            if (!value)
                return std::nullopt;
            list.append(*std::move(value));
        }
        return list;
    }
    case PLIST_STRING: {
        char *raw = nullptr;
        plist_get_string_val(node, &raw);
        const Chars text(raw);
        return QString::fromUtf8(text.get());
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Stored as the bits of a signed 64-bit integer.
        return qint64(value);
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return qint64(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Microseconds are truncated to whole milliseconds. For example, 10 seconds and 1999
        // microseconds give the reference date plus 10001 ms.
        return referenceDate().addMSecs(qint64(seconds) * 1000 + microseconds / 1000);
    }
    case PLIST_DATA: {
        char *raw = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &raw, &length);
        const Chars data(raw);
        // The length comes from libplist, so embedded zero bytes are kept.
        return QByteArray(data.get(), qsizetype(length));
    }
    default:
        return std::nullopt;
    }
}

// Returns null for an unsupported type, an unsigned value above the qint64 maximum, a date outside
// the int32 seconds range, or nesting deeper than maximumDepth. A failing child discards the
// partly built container through Node.
Node toNode(const QVariant &value, int depth)
{
    if (depth > maximumDepth)
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        Node dict(plist_new_dict());
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            Node item = toNode(it.value(), depth + 1);
            if (!item)
                return nullptr;
            // The dictionary takes ownership of the released child.
            plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), item.release());
        }
        return dict;
    }
    case QMetaType::QVariantList:
    // A QStringList converts through toList(), so each string becomes a string node.
    case QMetaType::QStringList: {
        Node array(plist_new_array());
        const QVariantList list = value.toList();
        for (const QVariant &element : list) {
            Node item = toNode(element, depth + 1);
            if (!item)
                return nullptr;
            plist_array_append_item(array.get(), item.release());
        }
        return array;
    }
    case QMetaType::QString:
        return Node(plist_new_string(value.toString().toUtf8().constData()));
    case QMetaType::Bool:
        return Node(plist_new_bool(value.toBool()));
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // Negative values are stored as their two's-complement bits, which toVariant reads back as
        // qint64. For example, -1 becomes 0xFFFFFFFFFFFFFFFF.
        return Node(plist_new_uint(uint64_t(value.toLongLong())));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        // Values above 9223372036854775807 would read back as negative numbers, so they are
        // refused.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return nullptr;
        return Node(plist_new_uint(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Node(plist_new_real(value.toDouble()));
    case QMetaType::QDateTime: {
        const qint64 msecs = referenceDate().msecsTo(value.toDateTime());
        // Floors the division so the microsecond part is never negative. For example, msecs -1500
        // gives -2 seconds and 500000 microseconds rather than -1 and -500000.
        const qint64 seconds = msecs / 1000 - (msecs % 1000 < 0 ? 1 : 0);
        // The date is stored as int32 seconds, which covers roughly 68 years on either side of
        // 2001.
        if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
            return nullptr;
        return Node(plist_new_date(int32_t(seconds), int32_t((msecs - seconds * 1000) * 1000)));
    }
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        return Node(plist_new_data(data.constData(), uint64_t(data.size())));
    }
    default:
        return nullptr;
    }
}

} // namespace

namespace PropertyList {

std::optional<QVariant> fromData(const QByteArray &data)
{
    // Empty input, and input too large for the 32-bit length libplist takes, are refused before
    // any parsing.
    if (data.isEmpty() || data.size() > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    plist_t raw = nullptr;
    const auto length = uint32_t(data.size());
    // When parsing produces no tree, the root stays null and toVariant returns nothing for it.
    if (plist_is_binary(data.constData(), length))
        plist_from_bin(data.constData(), length, &raw);
    else
        plist_from_xml(data.constData(), length, &raw);
    const Node root(raw);
    return toVariant(root.get(), 0);
}

std::optional<QVariant> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An unreadable or empty file gives nothing, since fromData refuses empty bytes.
    return fromData(file.readAll());
}

std::optional<QByteArray> toData(const QVariant &value, Format format)
{
    const Node root = toNode(value, 0);
    if (!root)
        return std::nullopt;
    char *raw = nullptr;
    uint32_t length = 0;
    if (format == Format::Binary)
        plist_to_bin(root.get(), &raw, &length);
    else
        plist_to_xml(root.get(), &raw, &length);
    const Chars bytes(raw);
    // A null buffer means serialization failed.
    if (!bytes)
        return std::nullopt;
    return QByteArray(bytes.get(), qsizetype(length));
}

bool writeFile(const QString &path, const QVariant &value, Format format)
{
    const std::optional<QByteArray> data = toData(value, format);
    if (!data)
        return false;
    QSaveFile file(path);
    // QSaveFile replaces path only on commit(). A failed open or a short write therefore leaves
    // any existing file as it was.
    return file.open(QIODevice::WriteOnly) && file.write(*data) == data->size() && file.commit();
}

} // namespace PropertyList
