/*
 * Reads and writes binary property lists. Each holds an eight-byte "bplist00" header, the objects,
 * an offset table giving each object's start, and a 32-byte trailer. BinaryReader checks the
 * trailer, then walks from the top object by index, caching each finished object and refusing
 * cycles, deep nesting and trees past a size bound; the first error message found is kept.
 * BinaryWriter counts objects first to fix the reference width, writes children before parents,
 * then adds the offset table and trailer. read, write and isBinary each use a fresh reader or
 * writer.
 */
#include "platform/propertylist/BinaryPlist.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <set>
#include <unordered_map>

namespace plist::binary {

namespace {

// Deeper nesting than any real preference file; stops hostile files from
// exhausting the stack.
constexpr int binaryMaximumDepth = 256;
// The length of the "bplist00" magic that starts every file; no object may start inside it.
constexpr std::size_t headerSize = 8;
// The trailer holds six unused bytes, the offset width, the reference width, then three 8-byte
// numbers: object count, top index and offset-table position.
constexpr std::size_t trailerSize = 32;
// Values in the tree once shared objects are counted at each place they stand;
// far more than any real preference file, and bounded so that nothing that
// walks the tree can be made to run for ever.
constexpr std::uint64_t binaryMaximumTreeSize = 1'000'000;

// Folds the bytes in, most significant first; e.g. 0x01 0x02 gives 258. It is meant for at most 8
// bytes, since earlier bytes shift out past that.
std::uint64_t bigEndian(std::string_view bytes)
{
    std::uint64_t value = 0;
    for (const char byte : bytes)
        value = (value << 8) | static_cast<unsigned char>(byte);
    return value;
}

// Holds the parse state for one document: the widths and positions from the trailer, the finished
// objects by index, and the indices being read right now. It serves a single document() call.
class BinaryReader {
public:
    // error is written only while it is still empty, so a caller must pass an empty string to
    // learn the reason.
    BinaryReader(std::string_view data, std::string &error)
        : m_data(data)
        , m_error(error)
    {
    }

    std::optional<Value> document()
    {
        // Data too short to hold header and trailer, or with another magic, is rejected before any
        // trailer byte is read.
        if (!isBinary(m_data) || m_data.size() < headerSize + trailerSize)
            return fail("not a binary property list");
        const std::string_view trailer = m_data.substr(m_data.size() - trailerSize);
        m_offsetSize = static_cast<unsigned char>(trailer[6]);
        m_refSize = static_cast<unsigned char>(trailer[7]);
        m_count = bigEndian(trailer.substr(8, 8));
        const std::uint64_t top = bigEndian(trailer.substr(16, 8));
        m_table = bigEndian(trailer.substr(24, 8));
        const std::uint64_t end = m_data.size() - trailerSize;
        // Every later read relies on these checks: widths of 1 to 8 bytes fit bigEndian, the top
        // index lies among the objects, and the table starts after the header but not past the
        // trailer. The last test makes m_count offsets of m_offsetSize bytes fit between table and
        // trailer, dividing so that a huge count cannot overflow; e.g. table at 100, trailer at
        // 140, width 2 allows at most 20 objects.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || m_count == 0 || top >= m_count
            || m_table < headerSize || m_table > end || m_count > (end - m_table) / m_offsetSize)
            return fail("a damaged binary property list");
        // A null result means the reason is already stored in the error string.
        std::shared_ptr<const Value> value = object(top, 0);
        if (!value)
            return std::nullopt;
        return *value;
    }

private:
    // The first message wins: inner failures store a specific reason, and the generic "damaged"
    // messages their callers add on the way out leave it alone. It returns nullopt so that callers
    // can return its result directly.
    std::nullopt_t fail(const std::string &error)
    {
        if (m_error.empty())
            m_error = error;
        return std::nullopt;
    }

    // The same, for the shared_ptr results of object().
    std::shared_ptr<const Value> failed(const std::string &error)
    {
        fail(error);
        return nullptr;
    }

    // Returns object index, reading it at most once: a finished index comes from m_done, and an
    // index still in m_open is a cycle back to an ancestor. Depth is tested before the cache, so a
    // shared object reached too deep fails even if read before. parse() leaves m_treeSize at the
    // new value's size, which is stored with it so that every parent counting this object adds the
    // same amount.
    std::shared_ptr<const Value> object(std::uint64_t index, int depth)
    {
        if (index >= m_count)
            return failed("a damaged binary property list");
        if (depth > binaryMaximumDepth)
            return failed("values nested too deeply");
        // Objects shared by several parents are read once.
        if (const auto done = m_done.find(index); done != m_done.end())
            return done->second.value;
        if (m_open.contains(index))
            return failed("a value that contains itself");
        m_open.insert(index);
        std::optional<Value> value = parse(index, depth);
        m_open.erase(index);
        if (!value)
            return nullptr;
        // This can only be tested after parse, once this object's own size is known; collections
        // also test while adding children.
        if (m_treeSize > binaryMaximumTreeSize)
            return failed("too many values");
        auto shared = std::make_shared<const Value>(*std::move(value));
        m_done.emplace(index, Done { shared, m_treeSize });
        return shared;
    }

    // A slice that must end at or before the offset table, since objects lie between header and
    // table. position is compared first so that m_table - position cannot wrap; e.g. with the
    // table at 50, position 48 with length 2 passes and length 3 fails.
    std::optional<std::string_view> bytes(std::uint64_t position, std::uint64_t length) const
    {
        if (position > m_table || length > m_table - position)
            return std::nullopt;
        return m_data.substr(position, length);
    }

    // The length of a collection, string or data: in the marker, or an integer after it.
    std::optional<std::uint64_t> length(unsigned info, std::uint64_t &position)
    {
        // A low nibble below 15 is the length itself. A nibble of 15 means an integer marker
        // follows, 0x10 to 0x13 for 1, 2, 4 or 8 bytes, and position moves past it to the payload;
        // e.g. 0x11 then 0x01 0x2C gives 300.
        if (info != 0xf)
            return info;
        const std::optional<std::string_view> marker = bytes(position, 1);
        if (!marker)
            return std::nullopt;
        const unsigned char byte = (*marker)[0];
        if ((byte & 0xf0) != 0x10 || (byte & 0x0f) > 3)
            return std::nullopt;
        const std::uint64_t size = std::uint64_t(1) << (byte & 0x0f);
        const std::optional<std::string_view> number = bytes(position + 1, size);
        if (!number)
            return std::nullopt;
        position += 1 + size;
        return bigEndian(*number);
    }

    // Reads count indices of m_refSize bytes each, in order. The first test keeps count *
    // m_refSize from overflowing, as a longer list could not fit before the table anyway. Indices
    // are not range-checked here; object() rejects those at or past m_count.
    std::optional<std::vector<std::uint64_t>> references(std::uint64_t position, std::uint64_t count)
    {
        if (count > m_table / m_refSize)
            return std::nullopt;
        const std::optional<std::string_view> table = bytes(position, count * m_refSize);
        if (!table)
            return std::nullopt;
        std::vector<std::uint64_t> indices;
        indices.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i)
            indices.push_back(bigEndian(table->substr(i * m_refSize, m_refSize)));
        return indices;
    }

    // Type 0x5 is one byte per character and must be ASCII; type 0x6 is count UTF-16 code units,
    // two big-endian bytes each. A NUL in either kind fails, and the writer also refuses to write
    // one.
    std::optional<String> string(unsigned type, unsigned info, std::uint64_t position)
    {
        const std::optional<std::uint64_t> count = length(info, position);
        if (!count)
            return std::nullopt;
        String text;
        if (type == 0x5) {
            const std::optional<std::string_view> ascii = bytes(position, *count);
            if (!ascii)
                return std::nullopt;
            for (const char c : *ascii) {
                if (static_cast<unsigned char>(c) >= 0x80) {
                    fail("an ASCII string that is not ASCII");
                    return std::nullopt;
                }
            }
            text.assign(ascii->begin(), ascii->end());
        } else {
            // Keeps *count * 2 from wrapping.
            if (*count > std::numeric_limits<std::uint64_t>::max() / 2)
                return std::nullopt;
            const std::optional<std::string_view> utf16 = bytes(position, *count * 2);
            if (!utf16)
                return std::nullopt;
            text.resize(*count);
            for (std::size_t i = 0; i < text.size(); ++i)
                text[i] = char16_t(bigEndian(utf16->substr(2 * i, 2)));
        }
        if (text.find(u'\0') != String::npos) {
            fail("a string or key holding a NUL character");
            return std::nullopt;
        }
        return text;
    }

    // info is log2 of the width: 0 to 3 give 1, 2, 4 or 8 bytes, and 4 gives 16. Values of 1, 2 or
    // 4 bytes can never be negative, while 8 bytes reinterpret the bits, so eight 0xff bytes give
    // -1.
    std::optional<Value> integer(unsigned info, std::uint64_t position)
    {
        if (info > 4)
            return std::nullopt;
        const std::optional<std::string_view> raw = bytes(position, std::uint64_t(1) << info);
        if (!raw)
            return std::nullopt;
        // One, two and four bytes are unsigned; eight are the bits of a signed number.
        if (info <= 3)
            return Value { std::int64_t(bigEndian(*raw)) };
        // 128 bits: unsigned values past the signed range, or sign-extended negative ones.
        const std::uint64_t high = bigEndian(raw->substr(0, 8));
        const std::uint64_t low = bigEndian(raw->substr(8));
        // With a zero high half, a value above the int64_t range stays std::uint64_t and anything
        // smaller becomes std::int64_t.
        if (high == 0) {
            if (low <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                return Value { std::int64_t(low) };
            return Value { low };
        }
        // A high half of all ones with the low half's top bit set is the sign extension of a
        // negative int64_t; any other high half would need more than 64 bits.
        if (high == std::numeric_limits<std::uint64_t>::max() && (low >> 63) != 0)
            return Value { std::int64_t(low) };
        return fail("an integer wider than 64 bits");
    }

    // Splits the marker byte into a type (high nibble) and info (low nibble: a length, a width or
    // the value itself). Each case sets value or leaves it empty, and empty becomes a damaged-file
    // failure unless a more specific reason was stored first. m_treeSize is reset to 1 here so
    // that scalars count as one; array and dictionary overwrite it after their children.
    std::optional<Value> parse(std::uint64_t index, int depth)
    {
        // document() made sure the offset table lies within the data.
        const std::uint64_t at = m_table + index * m_offsetSize;
        const std::uint64_t offset = bigEndian(m_data.substr(at, m_offsetSize));
        const std::optional<std::string_view> markerByte = bytes(offset, 1);
        // An offset below 8 would point into the magic, and bytes() also demands that the marker
        // lie before the table.
        if (offset < headerSize || !markerByte)
            return fail("a damaged binary property list");
        const unsigned char marker = (*markerByte)[0];
        const unsigned type = marker >> 4;
        const unsigned info = marker & 0x0f;
        std::uint64_t position = offset + 1;
        std::optional<Value> value;
        m_treeSize = 1;
        switch (type) {
        case 0x0:
            // Within type 0, 0x00 is Null, 0x08 false and 0x09 true; every other byte of this type
            // is rejected as fill.
            if (marker == 0x00)
                return Value { Null {} };
            if (marker == 0x08 || marker == 0x09)
                return Value { marker == 0x09 };
            return fail("a fill byte where a value belongs");
        case 0x1:
            value = integer(info, position);
            break;
        case 0x2:
            // Info 2 is a 4-byte float widened to double and info 3 an 8-byte double; any other
            // width leaves value empty.
            if (info == 2) {
                if (const auto raw = bytes(position, 4))
                    value = Value { double(std::bit_cast<float>(std::uint32_t(bigEndian(*raw)))) };
            } else if (info == 3) {
                if (const auto raw = bytes(position, 8))
                    value = Value { std::bit_cast<double>(bigEndian(*raw)) };
            }
            break;
        case 0x3:
            // Only marker 0x33 is accepted: an 8-byte double held in a Date.
            if (marker == 0x33) {
                if (const auto raw = bytes(position, 8))
                    value = Value { Date { std::bit_cast<double>(bigEndian(*raw)) } };
            }
            break;
        case 0x4:
            // A length, then that many raw bytes copied into the Data.
            if (const std::optional<std::uint64_t> size = length(info, position)) {
                if (const auto raw = bytes(position, *size))
                    value = Value { Data { std::string(*raw) } };
            }
            break;
        case 0x5:
        case 0x6:
            if (std::optional<String> text = string(type, info, position))
                value = Value { *std::move(text) };
            break;
        case 0x8:
            // One to eight bytes; plistlib writes no more, and no more fit.
            if (info > 7)
                return fail("a UID wider than 64 bits");
            // Info 0 to 7 means 1 to 8 bytes; e.g. 0x81 reads two.
            if (const auto raw = bytes(position, info + 1))
                value = Value { Uid { bigEndian(*raw) } };
            break;
        case 0xa:
            value = array(info, position, depth);
            break;
        case 0xd:
            value = dictionary(info, position, depth);
            break;
        default:
            return fail("a kind of value that preference files do not hold");
        }
        if (!value)
            return fail("a damaged binary property list");
        return value;
    }

    // Reads the count and reference list, then each element one level deeper. size counts 1 for
    // the array plus each child's stored tree size, counted again at every reference to a shared
    // child; e.g. three references to one two-element array add 3 each, giving 10.
    std::optional<Value> array(unsigned info, std::uint64_t position, int depth)
    {
        const std::optional<std::uint64_t> count = length(info, position);
        const std::optional<std::vector<std::uint64_t>> items
            = count ? references(position, *count) : std::nullopt;
        if (!items)
            return std::nullopt;
        Array list;
        list.reserve(items->size());
        std::uint64_t size = 1;
        for (const std::uint64_t item : *items) {
            const std::shared_ptr<const Value> value = object(item, depth + 1);
            if (!value)
                return std::nullopt;
            // m_done holds item by now, since object() succeeded and so either found or stored it.
            size += m_done.at(item).treeSize;
            if (size > binaryMaximumTreeSize)
                return fail("too many values");
            list.push_back(*value);
        }
        m_treeSize = size;
        return Value { std::move(list) };
    }

    std::optional<Value> dictionary(unsigned info, std::uint64_t position, int depth)
    {
        const std::optional<std::uint64_t> count = length(info, position);
        // Halving m_table keeps *count * 2 from overflowing below.
        if (!count || *count > m_table / 2)
            return std::nullopt;
        // All keys come first and then the values in the same order: key i is refs[i], and its
        // value is refs[count + i].
        const std::optional<std::vector<std::uint64_t>> refs = references(position, *count * 2);
        if (!refs)
            return std::nullopt;
        Dictionary map;
        std::uint64_t size = 1;
        for (std::size_t i = 0; i < *count; ++i) {
            const std::shared_ptr<const Value> key = object(refs->at(i), depth + 1);
            if (!key)
                return std::nullopt;
            const String *name = key->get<String>();
            if (!name)
                return fail("a key that is not a string");
            const std::uint64_t item = refs->at(*count + i);
            const std::shared_ptr<const Value> value = object(item, depth + 1);
            if (!value)
                return std::nullopt;
            // Each pair adds one for its string key plus the value's tree size; e.g. two entries
            // with scalar values give 1 + 2 + 2 = 5.
            size += 1 + m_done.at(item).treeSize;
            if (size > binaryMaximumTreeSize)
                return fail("too many values");
            // A key given twice has its last value, as Python's plistlib reads it.
            map.insert_or_assign(*name, *value);
        }
        m_treeSize = size;
        return Value { std::move(map) };
    }

    // A finished object and its tree size, so that a reused object counts the same each time.
    struct Done {
        std::shared_ptr<const Value> value;
        std::uint64_t treeSize;
    };

    std::string_view m_data;
    std::string &m_error;
    // Widths and table position from the trailer, set by document() before any object is read.
    unsigned m_offsetSize = 0;
    unsigned m_refSize = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_table = 0;
    std::unordered_map<std::uint64_t, Done> m_done;
    // Indices whose parse is still running; finding one again means a cycle.
    std::set<std::uint64_t> m_open;
    // The size of the value parse() produced last, read by object() right after parse() returns.
    std::uint64_t m_treeSize = 0;
};

// Objects are written children first, so that each collection knows the
// indices it refers to; the top object comes last.
class BinaryWriter {
public:
    // objectCount runs first because every reference uses one width, which must be known before
    // any collection is written. The highest index is count - 1, so 300 objects give indices up to
    // 299 and two-byte references. The offset width comes from the table's position, which is
    // larger than every offset in it. The trailer matches what BinaryReader::document reads.
    std::optional<std::string> document(const Value &value)
    {
        const std::optional<std::uint64_t> count = objectCount(value, 0);
        // Nothing is written when nesting passes the reader's depth limit.
        if (!count)
            return std::nullopt;
        m_refSize = byteCount(*count - 1);
        m_out = "bplist00";
        const std::optional<std::uint64_t> top = object(value);
        // A NUL in any string or key fails the whole write.
        if (!top)
            return std::nullopt;
        const std::uint64_t table = m_out.size();
        const int offsetSize = byteCount(table);
        for (const std::uint64_t offset : m_offsets)
            appendNumber(offset, offsetSize);
        // Six padding bytes, the two widths and three 8-byte numbers make the 32-byte trailer.
        m_out.append(6, '\0');
        m_out += char(offsetSize);
        m_out += char(m_refSize);
        appendNumber(m_offsets.size(), 8);
        appendNumber(*top, 8);
        appendNumber(table, 8);
        return std::move(m_out);
    }

private:
    // The smallest of 1, 2, 4 or 8 bytes that holds value: 300 needs 2, 70000 needs 4 and 2^32
    // needs 8. Only powers of two come out, as integer markers can only name those widths.
    static int byteCount(std::uint64_t value)
    {
        int bytes = 1;
        while (bytes < 8 && (value >> (8 * bytes)) != 0)
            bytes *= 2;
        return bytes;
    }

    // Counts the objects that object() will write: one per value plus one per dictionary key,
    // since keys are written as separate strings and nothing is shared. It uses the same depth
    // limit as the reader.
    static std::optional<std::uint64_t> objectCount(const Value &value, int depth)
    {
        if (depth > binaryMaximumDepth)
            return std::nullopt;
        std::uint64_t count = 1;
        if (const Dictionary *map = value.get<Dictionary>()) {
            for (const auto &[key, item] : *map) {
                const std::optional<std::uint64_t> items = objectCount(item, depth + 1);
                if (!items)
                    return std::nullopt;
                count += 1 + *items;
            }
        } else if (const Array *list = value.get<Array>()) {
            for (const Value &item : *list) {
                const std::optional<std::uint64_t> items = objectCount(item, depth + 1);
                if (!items)
                    return std::nullopt;
                count += *items;
            }
        }
        return count;
    }

    // Writes the low bytes of value, most significant first; 258 in two bytes is 0x01 0x02.
    void appendNumber(std::uint64_t value, int bytes)
    {
        for (int i = bytes - 1; i >= 0; --i)
            m_out += char((value >> (8 * i)) & 0xff);
    }

    // The type goes in the high nibble. A length under 15 fits the low nibble; otherwise 0xf and
    // an integer object follow, as BinaryReader::length expects.
    void appendMarker(unsigned type, std::uint64_t length)
    {
        if (length < 0xf) {
            m_out += char((type << 4) | length);
            return;
        }
        m_out += char((type << 4) | 0xf);
        appendInteger(length);
    }

    // The marker is 0x10 | log2(width), giving 0x10, 0x11, 0x12 or 0x13.
    void appendInteger(std::uint64_t value)
    {
        const int bytes = byteCount(value);
        m_out += char(0x10 | std::countr_zero(unsigned(bytes)));
        appendNumber(value, bytes);
    }

    // Records where the next object starts and returns its index, so it must be called right
    // before that object's bytes are written.
    std::uint64_t begin()
    {
        m_offsets.push_back(m_out.size());
        return m_offsets.size() - 1;
    }

    // Writes the children first, keys then items, collecting their indices, and only then starts
    // the collection itself, so no child's bytes fall inside it. The marker length is
    // items.size(): the element count of an array or the pair count of a dictionary.
    std::optional<std::uint64_t> references(unsigned type, const std::vector<const Value *> &keys,
                                            const std::vector<const Value *> &items)
    {
        std::vector<std::uint64_t> refs;
        for (const auto *part : { &keys, &items }) {
            for (const Value *item : *part) {
                const std::optional<std::uint64_t> ref = object(*item);
                if (!ref)
                    return std::nullopt;
                refs.push_back(*ref);
            }
        }
        const std::uint64_t index = begin();
        appendMarker(type, items.size());
        for (const std::uint64_t ref : refs)
            appendNumber(ref, m_refSize);
        return index;
    }

    // Fails on NUL, which the reader would refuse. When every character is under 0x80, each takes
    // one byte with type 0x5; otherwise every character takes two big-endian bytes with type 0x6,
    // the length counted in UTF-16 units.
    std::optional<std::uint64_t> string(const String &text)
    {
        if (text.find(u'\0') != String::npos)
            return std::nullopt;
        const std::uint64_t index = begin();
        const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
        appendMarker(ascii ? 0x5 : 0x6, text.size());
        for (const char16_t c : text) {
            if (ascii)
                m_out += char(c);
            else
                appendNumber(c, 2);
        }
        return index;
    }

    std::optional<std::uint64_t> object(const Value &value)
    {
        if (const Dictionary *map = value.get<Dictionary>()) {
            // Keys become String values held in keys for the length of the call; keyRefs points
            // into it only once it is filled, while items points into the dictionary itself.
            std::vector<Value> keys;
            keys.reserve(map->size());
            std::vector<const Value *> keyRefs, items;
            for (const auto &[key, item] : *map) {
                keys.push_back(Value { key });
                items.push_back(&item);
            }
            for (const Value &key : keys)
                keyRefs.push_back(&key);
            return references(0xd, keyRefs, items);
        }
        if (const Array *list = value.get<Array>()) {
            std::vector<const Value *> items;
            for (const Value &item : *list)
                items.push_back(&item);
            return references(0xa, {}, items);
        }
        if (const String *text = value.get<String>())
            return string(*text);
        // Scalars have no children, so their index is taken right before their marker.
        const std::uint64_t index = begin();
        if (const bool *flag = value.get<bool>()) {
            m_out += *flag ? '\x09' : '\x08';
        } else if (const std::int64_t *number = value.get<std::int64_t>()) {
            // Negative numbers always take the 8-byte form, whose bits the reader reads as signed;
            // non-negative ones use the smallest width and come back as std::int64_t.
            if (*number < 0) {
                m_out += '\x13';
                appendNumber(std::uint64_t(*number), 8);
            } else {
                appendInteger(std::uint64_t(*number));
            }
        } else if (const std::uint64_t *large = value.get<std::uint64_t>()) {
            // Values above the int64_t range use the 16-byte form with a zero high half, which the
            // reader returns as std::uint64_t. Smaller values use the plain form and come back as
            // std::int64_t.
            if (*large > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
                m_out += '\x14';
                appendNumber(0, 8);
                appendNumber(*large, 8);
            } else {
                appendInteger(*large);
            }
        } else if (const double *real = value.get<double>()) {
            // Always written as an 8-byte double, so a float read from a file is not narrowed
            // again.
            m_out += '\x23';
            appendNumber(std::bit_cast<std::uint64_t>(*real), 8);
        } else if (const Date *date = value.get<Date>()) {
            m_out += '\x33';
            appendNumber(std::bit_cast<std::uint64_t>(date->seconds), 8);
        } else if (const Data *data = value.get<Data>()) {
            appendMarker(0x4, data->bytes.size());
            m_out += data->bytes;
        } else if (const Uid *uid = value.get<Uid>()) {
            // A UID is 1, 2, 4 or 8 bytes wide, with width - 1 in the marker: 0x80, 0x81, 0x83 or
            // 0x87.
            const int bytes = byteCount(uid->value);
            m_out += char(0x80 | (bytes - 1));
            appendNumber(uid->value, bytes);
        } else {
            // Any other alternative, such as Null, becomes 0x00, which the reader returns as Null.
            m_out += '\x00';
        }
        return index;
    }

    std::string m_out;
    std::vector<std::uint64_t> m_offsets;
    // The reference width chosen in document(), 1 until then.
    int m_refSize = 1;
};

} // namespace

// Only the magic is checked; read() still validates everything else.
bool isBinary(std::string_view data)
{
    return data.starts_with("bplist00");
}

// A fresh reader per call, so no cache or cycle state carries between documents. On failure, error
// holds the first reason found, provided it was empty.
std::optional<Value> read(std::string_view data, std::string &error)
{
    return BinaryReader(data, error).document();
}

// nullopt when nesting is too deep or a string or key holds a NUL.
std::optional<std::string> write(const Value &value)
{
    return BinaryWriter().document(value);
}

} // namespace plist::binary
