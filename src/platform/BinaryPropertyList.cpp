/*
 * Reads and writes the binary property list format: an eight-byte header, the objects, an offset
 * table giving each object's position, and a 32-byte trailer. Reader checks the trailer, then
 * descends from the top object through object() and parse(), caching finished objects by index,
 * rejecting cycles, and bounding both nesting depth and the size of the tree once shared objects
 * are expanded. Writer first counts the objects so every reference has one width, then writes
 * children before their parents, and finishes with the offset table and trailer. Both report
 * failure as an empty optional; the reader also records the first error message.
 */
#include "platform/BinaryPropertyList.h"

#include "platform/PropertyList.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <limits>

namespace {

// Deeper nesting than any real preference file; stops hostile files from
// exhausting the stack.
constexpr int maximumDepth = 256;
// The "bplist00" magic; no object offset may point inside it.
constexpr qsizetype headerSize = 8;
// Six unused bytes, the offset width, the reference width, then three eight-byte big-endian
// numbers: object count, top object index and offset-table position.
constexpr qsizetype trailerSize = 32;
// Values in the tree once shared objects are counted at each place they stand;
// far more than any real preference file, and bounded so that nothing that
// walks the tree can be made to run for ever.
constexpr quint64 maximumTreeSize = 1'000'000;

// Folds the bytes in as an unsigned big-endian number: 0x01 0x02 gives 258, and an empty view
// gives 0. Views longer than eight bytes lose their leading bytes to the shift.
quint64 bigEndian(QByteArrayView bytes)
{
    quint64 value = 0;
    for (const char byte : bytes)
        value = (value << 8) | uchar(byte);
    return value;
}

// Reads one document from a view it does not own. m_error refers to the caller's string, which
// receives the first failure message.
class Reader {
public:
    Reader(QByteArrayView data, QString &error)
        : m_data(data)
        , m_error(error)
    {
    }

    std::optional<QVariant> document()
    {
        // The trailer is only trusted once every value in it has been checked against the data's
        // real size.
        if (!BinaryPropertyList::isBinary(m_data) || m_data.size() < headerSize + trailerSize)
            return fail(QStringLiteral("not a binary property list"));
        const QByteArrayView trailer = m_data.last(trailerSize);
        m_offsetSize = uchar(trailer[6]);
        m_refSize = uchar(trailer[7]);
        m_count = bigEndian(trailer.sliced(8, 8));
        const quint64 top = bigEndian(trailer.sliced(16, 8));
        m_table = bigEndian(trailer.sliced(24, 8));
        const quint64 end = quint64(m_data.size() - trailerSize);
        // The last test bounds the offset table, which parse() relies on. With 100 bytes of data,
        // end is 68; a table at 60 with two-byte offsets allows at most (68 - 60) / 2 = 4 objects.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || m_count == 0 || top >= m_count
            || m_table < quint64(headerSize) || m_table > end || m_count > (end - m_table) / m_offsetSize)
            return fail(QStringLiteral("a damaged binary property list"));
        return object(top, 0);
    }

private:
    // Keeps only the first message, so an outer caller's general "damaged" report does not hide
    // the precise cause found deeper. It returns nullopt so that callers can return its result
    // directly.
    std::optional<QVariant> fail(const QString &error)
    {
        if (m_error.isEmpty())
            m_error = error;
        return std::nullopt;
    }

    // Reads the object at index, reusing a finished one from m_done. m_open holds the indices on
    // the current path of nested reads, so meeting one of them again means the value contains
    // itself. On success it stores the value and its expanded size, which parse() or a collection
    // reader left in m_treeSize. Failed objects are not cached.
    std::optional<QVariant> object(quint64 index, int depth)
    {
        if (index >= m_count)
            return fail(QStringLiteral("a damaged binary property list"));
        if (depth > maximumDepth)
            return fail(QStringLiteral("values nested too deeply"));
        // Objects shared by several parents are read once.
        if (const auto done = m_done.constFind(index); done != m_done.cend())
            return *done;
        if (m_open.contains(index))
            return fail(QStringLiteral("a value that contains itself"));
        m_open.insert(index);
        std::optional<QVariant> value = parse(index, depth);
        m_open.remove(index);
        if (!value)
            return std::nullopt;
        // m_treeSize now holds this object's own total. It is 1 for a scalar, or the sum computed
        // by array() or dictionary() after their nested calls.
        if (m_treeSize > maximumTreeSize)
            return fail(QStringLiteral("too many values"));
        m_done.insert(index, *value);
        m_treeSizes.insert(index, m_treeSize);
        return value;
    }

    // Slices only the object area, which ends where the offset table begins. The test is written
    // as length > m_table - position so it cannot overflow. It returns nullopt without a message
    // and leaves the reporting to its callers.
    std::optional<QByteArrayView> bytes(quint64 position, quint64 length) const
    {
        if (position > m_table || length > m_table - position)
            return std::nullopt;
        return m_data.sliced(qsizetype(position), qsizetype(length));
    }

    // The length of a collection, string or data: in the marker, or an integer after it.
    std::optional<quint64> length(uchar info, quint64 &position)
    {
        // Info 0xf means the length follows as an integer object: a 0x1n marker, then 2^n bytes,
        // with n at most 3. For example, 0x11 0x01 0x2c gives 300 and moves position three bytes
        // on. A smaller info value is the length itself.
        if (info != 0xf)
            return info;
        const std::optional<QByteArrayView> marker = bytes(position, 1);
        if (!marker || (uchar((*marker)[0]) & 0xf0) != 0x10 || (uchar((*marker)[0]) & 0x0f) > 3)
            return std::nullopt;
        const quint64 size = quint64(1) << (uchar((*marker)[0]) & 0x0f);
        const std::optional<QByteArrayView> number = bytes(position + 1, size);
        if (!number)
            return std::nullopt;
        position += 1 + size;
        return bigEndian(*number);
    }

    // Reads count indices of m_refSize bytes each. Comparing count with m_table / m_refSize first
    // keeps count * m_refSize from overflowing. Indices out of range are caught later by object().
    std::optional<QList<quint64>> references(quint64 position, quint64 count)
    {
        if (count > m_table / m_refSize)
            return std::nullopt;
        const std::optional<QByteArrayView> table = bytes(position, count * m_refSize);
        if (!table)
            return std::nullopt;
        QList<quint64> indices;
        indices.reserve(qsizetype(count));
        for (quint64 i = 0; i < count; ++i)
            indices.append(bigEndian(table->sliced(qsizetype(i * m_refSize), m_refSize)));
        return indices;
    }

    // Type 0x5 is ASCII, one byte per character, and any byte with the high bit set is refused.
    // Type 0x6 is big-endian UTF-16 with count code units of two bytes each. Either kind is
    // refused if it holds a NUL.
    std::optional<QString> string(uchar type, uchar info, quint64 position)
    {
        const std::optional<quint64> count = length(info, position);
        if (!count)
            return std::nullopt;
        QString text;
        if (type == 0x5) {
            const std::optional<QByteArrayView> ascii = bytes(position, *count);
            if (!ascii)
                return std::nullopt;
            for (const char c : *ascii) {
                if (uchar(c) >= 0x80) {
                    fail(QStringLiteral("an ASCII string that is not ASCII"));
                    return std::nullopt;
                }
            }
            text = QString::fromLatin1(*ascii);
        } else {
            // Keeps *count * 2 from overflowing.
            if (*count > std::numeric_limits<quint64>::max() / 2)
                return std::nullopt;
            const std::optional<QByteArrayView> utf16 = bytes(position, *count * 2);
            if (!utf16)
                return std::nullopt;
            text.resize(qsizetype(*count));
            for (qsizetype i = 0; i < text.size(); ++i)
                text[i] = QChar(char16_t(bigEndian(utf16->sliced(2 * i, 2))));
        }
        if (text.contains(QChar(0))) {
            fail(QStringLiteral("a string or key holding a NUL character"));
            return std::nullopt;
        }
        return text;
    }

    std::optional<QVariant> integer(uchar info, quint64 position)
    {
        // Info is the power of two of the width: 0 is one byte, 3 is eight, 4 is sixteen; wider
        // integers are refused.
        if (info > 4)
            return std::nullopt;
        const std::optional<QByteArrayView> raw = bytes(position, quint64(1) << info);
        if (!raw)
            return std::nullopt;
        // One, two and four bytes are unsigned; eight are the bits of a signed number.
        if (info <= 3)
            return qint64(bigEndian(*raw));
        // 128 bits: unsigned values past the signed range, or sign-extended negative ones.
        const quint64 high = bigEndian(raw->first(8));
        const quint64 low = bigEndian(raw->last(8));
        // For example, a zero high half with low 0x8000000000000000 comes back as the unsigned
        // 2^63, while a low half of 5 comes back as qint64 5.
        if (high == 0)
            return low <= quint64(std::numeric_limits<qint64>::max()) ? QVariant(qint64(low)) : QVariant(low);
        // For example, both halves all ones gives -1. Any other high half, such as 1, falls
        // through to the failure.
        if (high == std::numeric_limits<quint64>::max() && (low >> 63) != 0)
            return qint64(low);
        return fail(QStringLiteral("an integer wider than 64 bits"));
    }

    // Looks up the object's offset in the table, then dispatches on the marker's high four bits
    // (type), with the low four (info) as the width or length. m_treeSize is set to 1 so that
    // scalars count as one value; the collection readers overwrite it with their totals. A case
    // that leaves value empty is reported as damaged, unless a more precise message was already
    // recorded.
    std::optional<QVariant> parse(quint64 index, int depth)
    {
        // document() made sure the offset table lies within the data.
        const quint64 at = m_table + index * m_offsetSize;
        const quint64 offset = bigEndian(m_data.sliced(qsizetype(at), m_offsetSize));
        const std::optional<QByteArrayView> markerByte = bytes(offset, 1);
        // Offsets inside the header are refused; bytes() already stops the object at the offset
        // table.
        if (offset < quint64(headerSize) || !markerByte)
            return fail(QStringLiteral("a damaged binary property list"));
        const uchar marker = uchar((*markerByte)[0]);
        const uchar type = marker >> 4;
        const uchar info = marker & 0x0f;
        quint64 position = offset + 1;
        std::optional<QVariant> value;
        m_treeSize = 1;
        switch (type) {
        case 0x0:
            // 0x08 is false and 0x09 is true; every other marker of this type is refused.
            if (marker == 0x08 || marker == 0x09)
                return marker == 0x09;
            return fail(QStringLiteral("a null or fill value"));
        case 0x1:
            value = integer(info, position);
            break;
        case 0x2:
            // Info 2 is a four-byte float widened to double and info 3 an eight-byte double; any
            // other width leaves value empty.
            if (info == 2) {
                if (const auto raw = bytes(position, 4))
                    value = double(std::bit_cast<float>(quint32(bigEndian(*raw))));
            } else if (info == 3) {
                if (const auto raw = bytes(position, 8))
                    value = std::bit_cast<double>(bigEndian(*raw));
            }
            break;
        case 0x3:
            // Only marker 0x33 is a date: an eight-byte double of seconds, kept in
            // PropertyListDate.
            if (marker == 0x33) {
                if (const auto raw = bytes(position, 8))
                    value = QVariant::fromValue(PropertyListDate { std::bit_cast<double>(bigEndian(*raw)) });
            }
            break;
        case 0x4:
            if (const std::optional<quint64> size = length(info, position)) {
                if (const auto raw = bytes(position, *size))
                    value = raw->toByteArray();
            }
            break;
        case 0x5:
        case 0x6:
            if (std::optional<QString> text = string(type, info, position))
                value = *std::move(text);
            break;
        case 0xa:
            value = array(info, position, depth);
            break;
        case 0xd:
            value = dictionary(info, position, depth);
            break;
        default:
            return fail(QStringLiteral("a kind of value that preference files do not hold"));
        }
        if (!value)
            return fail(QStringLiteral("a damaged binary property list"));
        return value;
    }

    // Sums each element's expanded size, so a shared element counts once for every place it
    // stands. For example, an array holding three references to one two-element array totals 1 + 3
    // × 3 = 10. This stops a small file of repeated references from growing into an enormous tree.
    std::optional<QVariant> array(uchar info, quint64 position, int depth)
    {
        const std::optional<quint64> count = length(info, position);
        const std::optional<QList<quint64>> items = count ? references(position, *count) : std::nullopt;
        if (!items)
            return std::nullopt;
        QVariantList list;
        list.reserve(items->size());
        quint64 size = 1;
        for (const quint64 item : *items) {
            std::optional<QVariant> value = object(item, depth + 1);
            if (!value)
                return std::nullopt;
            list.append(*std::move(value));
            size += m_treeSizes.value(item);
            if (size > maximumTreeSize)
                return fail(QStringLiteral("too many values"));
        }
        m_treeSize = size;
        return list;
    }

    // Key references come first, then value references in the same order, so key i pairs with
    // reference count + i. Each key must be a string and must not repeat, and each pair adds 1 for
    // the key plus the value's expanded size.
    std::optional<QVariant> dictionary(uchar info, quint64 position, int depth)
    {
        const std::optional<quint64> count = length(info, position);
        // Checking against m_table / 2 keeps the doubled reference count from overflowing.
        if (!count || *count > m_table / 2)
            return std::nullopt;
        const std::optional<QList<quint64>> refs = references(position, *count * 2);
        if (!refs)
            return std::nullopt;
        QVariantMap map;
        quint64 size = 1;
        for (qsizetype i = 0; i < qsizetype(*count); ++i) {
            const std::optional<QVariant> key = object(refs->at(i), depth + 1);
            if (!key)
                return std::nullopt;
            if (key->typeId() != QMetaType::QString)
                return fail(QStringLiteral("a key that is not a string"));
            if (map.contains(key->toString()))
                return fail(QStringLiteral("the key \"%1\" twice").arg(key->toString()));
            const quint64 item = refs->at(qsizetype(*count) + i);
            std::optional<QVariant> value = object(item, depth + 1);
            if (!value)
                return std::nullopt;
            map.insert(key->toString(), *std::move(value));
            size += 1 + m_treeSizes.value(item);
            if (size > maximumTreeSize)
                return fail(QStringLiteral("too many values"));
        }
        m_treeSize = size;
        return map;
    }

    QByteArrayView m_data;
    QString &m_error;
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_count = 0;
    quint64 m_table = 0;
    // Finished objects by index; a later reference reuses the stored value.
    QHash<quint64, QVariant> m_done;
    // Expanded size of each finished object, added up by array() and dictionary().
    QHash<quint64, quint64> m_treeSizes;
    // Indices being read on the current path of nested calls.
    QSet<quint64> m_open;
    // Size of the object that parse() just read, handed on to object().
    quint64 m_treeSize = 0;
};

// Objects are written children first, so that each collection knows the
// indices it refers to; the top object comes last.
class Writer {
public:
    // References must fit the largest index, count - 1: 300 objects give index 299, which needs
    // two bytes. The offset width is chosen to reach the table's own start, since every object
    // lies before it.
    std::optional<QByteArray> document(const QVariant &value)
    {
        const std::optional<quint64> count = objectCount(value, 0);
        if (!count)
            return std::nullopt;
        m_refSize = byteCount(*count - 1);
        m_out = "bplist00";
        const std::optional<quint64> top = object(value);
        if (!top)
            return std::nullopt;
        const quint64 table = quint64(m_out.size());
        const int offsetSize = byteCount(table);
        for (const quint64 offset : std::as_const(m_offsets))
            appendNumber(offset, offsetSize);
        m_out.append(6, '\0');
        m_out.append(char(offsetSize));
        m_out.append(char(m_refSize));
        appendNumber(quint64(m_offsets.size()), 8);
        appendNumber(*top, 8);
        appendNumber(table, 8);
        return m_out;
    }

private:
    // Smallest of 1, 2, 4 or 8 bytes that holds value: 255 gives 1, 256 gives 2, and 70000 gives
    // 4.
    static int byteCount(quint64 value)
    {
        int bytes = 1;
        while (bytes < 8 && (value >> (8 * bytes)) != 0)
            bytes *= 2;
        return bytes;
    }

    // Counts the objects that object() will write for value. It refuses nesting deeper than
    // maximumDepth before anything is written.
    static std::optional<quint64> objectCount(const QVariant &value, int depth)
    {
        if (depth > maximumDepth)
            return std::nullopt;
        quint64 count = 1;
        if (value.typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = value.toMap();
            for (const QVariant &item : map) {
                const std::optional<quint64> items = objectCount(item, depth + 1);
                if (!items)
                    return std::nullopt;
                // Each entry is one key string plus its value's objects.
                count += 1 + *items;
            }
        } else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
            const QVariantList list = value.toList();
            for (const QVariant &item : list) {
                const std::optional<quint64> items = objectCount(item, depth + 1);
                if (!items)
                    return std::nullopt;
                count += *items;
            }
        }
        return count;
    }

    void appendNumber(quint64 value, int bytes)
    {
        for (int i = bytes - 1; i >= 0; --i)
            m_out.append(char((value >> (8 * i)) & 0xff));
    }

    // Lengths below 15 fit in the marker's low four bits. Longer ones set those bits to 0xf and
    // follow with an integer object; a 20-character ASCII string starts 0x5f 0x10 0x14.
    void appendMarker(uchar type, quint64 length)
    {
        if (length < 0xf) {
            m_out.append(char((type << 4) | length));
            return;
        }
        m_out.append(char((type << 4) | 0xf));
        appendInteger(length);
    }

    // The marker's low bits are log2 of the width, so a four-byte integer gets marker 0x12.
    void appendInteger(quint64 value)
    {
        const int bytes = byteCount(value);
        m_out.append(char(0x10 | std::countr_zero(unsigned(bytes))));
        appendNumber(value, bytes);
    }

    // Records where the next object starts and returns its index. Called after the children are
    // written and just before the object's own marker, so indices follow write order.
    quint64 begin()
    {
        m_offsets.append(quint64(m_out.size()));
        return quint64(m_offsets.size() - 1);
    }

    // Writes value after its children and returns its index. It gives nullopt for a type it does
    // not handle, a string holding NUL or an invalid date time.
    std::optional<quint64> object(const QVariant &value)
    {
        switch (value.typeId()) {
        // Keys are written first, then values, both in QVariantMap's key order, which gives the
        // key-then-value reference layout the reader expects.
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            QList<quint64> refs;
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                const std::optional<quint64> key = object(it.key());
                if (!key)
                    return std::nullopt;
                refs.append(*key);
            }
            for (const QVariant &item : map) {
                const std::optional<quint64> ref = object(item);
                if (!ref)
                    return std::nullopt;
                refs.append(*ref);
            }
            const quint64 index = begin();
            appendMarker(0xd, quint64(map.size()));
            for (const quint64 ref : std::as_const(refs))
                appendNumber(ref, m_refSize);
            return index;
        }
        case QMetaType::QVariantList:
        case QMetaType::QStringList: {
            const QVariantList list = value.toList();
            QList<quint64> refs;
            for (const QVariant &item : list) {
                const std::optional<quint64> ref = object(item);
                if (!ref)
                    return std::nullopt;
                refs.append(*ref);
            }
            const quint64 index = begin();
            appendMarker(0xa, quint64(list.size()));
            for (const quint64 ref : std::as_const(refs))
                appendNumber(ref, m_refSize);
            return index;
        }
        case QMetaType::QString: {
            const QString text = value.toString();
            if (text.contains(QChar(0)))
                return std::nullopt;
            const quint64 index = begin();
            // Pure ASCII text goes as type 0x5 with one byte per character. Other text goes as
            // type 0x6 with each UTF-16 code unit as two big-endian bytes, and the length counts
            // code units.
            const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
            appendMarker(ascii ? 0x5 : 0x6, quint64(text.size()));
            for (const QChar c : text) {
                if (ascii)
                    m_out.append(char(c.unicode()));
                else
                    appendNumber(c.unicode(), 2);
            }
            return index;
        }
        case QMetaType::Bool: {
            const quint64 index = begin();
            m_out.append(value.toBool() ? '\x09' : '\x08');
            return index;
        }
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::SChar: {
            const qint64 number = value.toLongLong();
            const quint64 index = begin();
            // Negative numbers always take the eight-byte form, which the reader takes as signed
            // bits. Non-negative ones use the narrowest width.
            if (number < 0) {
                m_out.append('\x13');
                appendNumber(quint64(number), 8);
            } else {
                appendInteger(quint64(number));
            }
            return index;
        }
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::UChar: {
            const quint64 number = value.toULongLong();
            const quint64 index = begin();
            // Past qint64's range, a sixteen-byte integer with a zero high half is written, which
            // the reader returns as a quint64.
            if (number > quint64(std::numeric_limits<qint64>::max())) {
                m_out.append('\x14');
                appendNumber(0, 8);
                appendNumber(number, 8);
            } else {
                appendInteger(number);
            }
            return index;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const quint64 index = begin();
            // Floats are widened and written as eight-byte doubles.
            m_out.append('\x23');
            appendNumber(std::bit_cast<quint64>(value.toDouble()), 8);
            return index;
        }
        case QMetaType::QDateTime:
            if (!value.toDateTime().isValid())
                return std::nullopt;
            return date(PropertyListDate::fromDateTime(value.toDateTime()));
        case QMetaType::QByteArray: {
            const QByteArray data = value.toByteArray();
            const quint64 index = begin();
            appendMarker(0x4, quint64(data.size()));
            m_out.append(data);
            return index;
        }
        default:
            if (value.metaType() == QMetaType::fromType<PropertyListDate>())
                return date(value.value<PropertyListDate>());
            return std::nullopt;
        }
    }

    // Marker 0x33, then the bits of the seconds as an eight-byte big-endian double.
    quint64 date(const PropertyListDate &date)
    {
        const quint64 index = begin();
        m_out.append('\x33');
        appendNumber(std::bit_cast<quint64>(date.seconds), 8);
        return index;
    }

    QByteArray m_out;
    // Byte position of each written object, indexed by object index.
    QList<quint64> m_offsets;
    int m_refSize = 1;
};

} // namespace

namespace BinaryPropertyList {

bool isBinary(QByteArrayView data)
{
    // Only the magic is checked, not the size or the trailer.
    return data.startsWith("bplist00");
}

std::optional<QVariant> read(QByteArrayView data, QString &error)
{
    // Each call gets a fresh Reader, so its caches never carry over between documents.
    return Reader(data, error).document();
}

std::optional<QByteArray> write(const QVariant &value)
{
    return Writer().document(value);
}

} // namespace BinaryPropertyList
