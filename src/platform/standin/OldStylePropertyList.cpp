/*
 * Reads and writes the old-style text form of property lists. A recursive-descent Parser walks a
 * string_view with one cursor, skipping whitespace before every token, and builds plist values;
 * parsing succeeds only when one value covers the whole text. Formatting goes the other way:
 * formatAt recurses through arrays and dictionaries, indenting four spaces per level, and hands
 * every other value to scalar, which renders numbers, dates, data, UIDs and nulls as text.
 */
#include "platform/standin/OldStylePropertyList.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// Nesting limit that keeps parseValue's recursion bounded: the top value is at depth 0, and a
// value deeper than 256 levels makes the whole parse fail.
constexpr int maximumDepth = 256;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Characters an unquoted string may hold, so a bare token such as spacer-tile or 1.5 reads as one
// string; the formatter quotes more eagerly than this (see quoted).
bool isBareCharacter(char c)
{
    return isAsciiLetterOrDigit(c) || c == '_' || c == '$' || c == '+' || c == '/' || c == ':' || c == '.'
        || c == '-';
}

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // Fails when anything but whitespace follows the first value: for "a b" it reads a, skips the
    // space, stops at b and returns nothing.
    std::optional<plist::Value> document()
    {
        std::optional<plist::Value> value = parseValue(0);
        skipSpace();
        if (m_position != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    void skipSpace()
    {
        while (!atEnd() && isSpace(m_text[m_position]))
            ++m_position;
    }

    // Skips whitespace first, so callers need not; consumes c only on a match, and either way
    // leaves the cursor after the skipped whitespace.
    bool take(char c)
    {
        skipSpace();
        if (!atEnd() && m_text[m_position] == c) {
            ++m_position;
            return true;
        }
        return false;
    }

    bool atEnd() const { return m_position >= m_text.size(); }

    // Chooses by the first non-space character; anything that does not open a dictionary, array or
    // data is read as a string, so numbers and booleans come back as strings too.
    std::optional<plist::Value> parseValue(int depth)
    {
        skipSpace();
        if (atEnd() || depth > maximumDepth)
            return std::nullopt;
        const char c = m_text[m_position];
        if (c == '{')
            return parseDictionary(depth);
        if (c == '(')
            return parseArray(depth);
        if (c == '<')
            return parseData();
        std::optional<std::string> text = parseString();
        if (!text)
            return std::nullopt;
        return plist::Value { plist::toUtf16(*text) };
    }

    std::optional<std::string> parseString()
    {
        skipSpace();
        if (atEnd())
            return std::nullopt;
        // A bare string runs up to the first character isBareCharacter rejects; a token with no
        // such characters at all, for example one starting at '=', is a failure.
        if (m_text[m_position] != '"') {
            const std::size_t start = m_position;
            while (!atEnd() && isBareCharacter(m_text[m_position]))
                ++m_position;
            if (m_position == start)
                return std::nullopt;
            return std::string(m_text.substr(start, m_position - start));
        }
        ++m_position;
        std::string text;
        while (!atEnd()) {
            char c = m_text[m_position++];
            if (c == '"')
                return text;
            if (c == '\\') {
                if (atEnd())
                    return std::nullopt;
                c = m_text[m_position++];
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
            }
            text += c;
        }
        // Reached only when the closing quote is missing.
        return std::nullopt;
    }

    std::optional<plist::Value> parseDictionary(int depth)
    {
        take('{');
        plist::Dictionary map;
        // Each entry is key = value; and its semicolon is required, so {a=1} fails, while {} is an
        // empty dictionary.
        while (!take('}')) {
            const std::optional<std::string> key = parseString();
            if (!key || !take('='))
                return std::nullopt;
            std::optional<plist::Value> value = parseValue(depth + 1);
            if (!value || !take(';'))
                return std::nullopt;
            // A repeated key keeps its last value.
            map.insert_or_assign(plist::toUtf16(*key), *std::move(value));
        }
        return plist::Value { std::move(map) };
    }

    std::optional<plist::Value> parseArray(int depth)
    {
        take('(');
        plist::Array list;
        if (take(')'))
            return plist::Value { std::move(list) };
        for (;;) {
            std::optional<plist::Value> value = parseValue(depth + 1);
            if (!value)
                return std::nullopt;
            list.push_back(*std::move(value));
            if (take(')'))
                return plist::Value { std::move(list) };
            // A comma may also close the list: (a, b,) holds two items.
            if (!take(','))
                return std::nullopt;
            if (take(')'))
                return plist::Value { std::move(list) };
        }
    }

    std::optional<plist::Value> parseData()
    {
        take('<');
        std::string digits;
        // take skips whitespace, so spaces between digits are allowed: <0a 1b> and <0a1b> both
        // give two bytes.
        while (!take('>')) {
            if (atEnd() || !std::isxdigit(static_cast<unsigned char>(m_text[m_position])))
                return std::nullopt;
            digits += m_text[m_position++];
        }
        // Each byte needs two digits, so an odd count fails.
        if (digits.size() % 2 != 0)
            return std::nullopt;
        std::string bytes;
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            unsigned byte = 0;
            // Both digits were checked with isxdigit above, so each pair converts; "0a" becomes
            // 10.
            std::from_chars(digits.data() + i, digits.data() + i + 2, byte, 16);
            bytes += char(byte);
        }
        return plist::Value { plist::Data { std::move(bytes) } };
    }

    std::string_view m_text;
    std::size_t m_position = 0;
};

std::string quoted(const plist::String &key)
{
    const std::string text = plist::toUtf8(key);
    // Only nonempty keys made wholly of ASCII letters and digits go unquoted: dock stays bare,
    // tile-type becomes "tile-type". Inside quotes, a quote or backslash gets a backslash in front
    // and a newline is written as \n.
    bool bare = !text.empty();
    for (const char c : text)
        bare = bare && isAsciiLetterOrDigit(c);
    if (bare)
        return text;
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            result += '\\';
        if (c == '\n')
            result += "\\n";
        else
            result += c;
    }
    return result + '"';
}

std::string real(double value)
{
    char buffer[32];
    // to_chars without a precision writes the shortest text that reads back as the same double,
    // and 32 characters hold any such form.
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// "2001-01-01 00:00:00 +0000"; empty for a date millions of years away.
std::string oldStyleDate(const plist::Date &oldStyleDate)
{
    using namespace std::chrono;
    constexpr double limit = 1e14;
    // Written negated so that NaN, which fails every comparison, also returns empty.
    if (!(std::abs(oldStyleDate.seconds) <= limit))
        return {};
    // Whole milliseconds, rounded down, so that a fraction before 2001 keeps its sign.
    const sys_time<milliseconds> moment
        = sys_days(year(2001) / January / 1) + milliseconds(std::int64_t(std::floor(oldStyleDate.seconds * 1000)));
    // Seconds count from 2001-01-01 UTC: -0.5 gives -500 ms, so the moment is 2000-12-31
    // 23:59:59.500, the day floors to 2000-12-31 and the time of day prints as 23:59:59.
    const sys_days day = floor<days>(moment);
    const year_month_day ymd(day);
    const hh_mm_ss<milliseconds> time(moment - day);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02ld:%02ld:%02ld +0000", int(ymd.year()),
        unsigned(ymd.month()), unsigned(ymd.day()), long(time.hours().count()), long(time.minutes().count()),
        long(time.seconds().count()));
    return buffer;
}

std::string scalar(const plist::Value &value)
{
    // Checks each alternative in turn; a value matching none of the earlier types is read as a
    // string.
    if (const bool *flag = value.get<bool>())
        return *flag ? "1" : "0";
    if (const std::int64_t *number = value.get<std::int64_t>())
        return std::to_string(*number);
    if (const std::uint64_t *large = value.get<std::uint64_t>())
        return std::to_string(*large);
    if (const double *number = value.get<double>())
        return real(*number);
    if (const plist::Date *moment = value.get<plist::Date>())
        return oldStyleDate(*moment);
    if (const plist::Data *data = value.get<plist::Data>()) {
        static constexpr char digits[] = "0123456789abcdef";
        std::string hex;
        for (const char byte : data->bytes) {
            hex += digits[(static_cast<unsigned char>(byte) >> 4)];
            hex += digits[static_cast<unsigned char>(byte) & 0xf];
        }
        // Data prints as its byte count and lowercase hex: the bytes 0x0a and 0x1b give {length =
        // 2, bytes = 0x0a1b}.
        return "{length = " + std::to_string(data->bytes.size()) + ", bytes = 0x" + hex + "}";
    }
    if (const plist::Uid *uid = value.get<plist::Uid>())
        return "<CFKeyedArchiverUID>{value = " + std::to_string(uid->value) + "}";
    if (value.get<plist::Null>())
        return "<null>";
    return plist::toUtf8(*value.get<plist::String>());
}

std::string formatAt(const plist::Value &value, const std::string &indent, bool nested)
{
    // Each level is indented four spaces more than its parent, and the closing bracket sits at the
    // parent's indent.
    const std::string inner = indent + "    ";
    if (const plist::Array *list = value.get<plist::Array>()) {
        std::string text = "(\n";
        for (std::size_t i = 0; i < list->size(); ++i) {
            text += inner + formatAt((*list)[i], inner, true);
            // Items are separated by commas, with no comma after the last one.
            text += i + 1 < list->size() ? ",\n" : "\n";
        }
        return text + indent + ')';
    }
    if (const plist::Dictionary *map = value.get<plist::Dictionary>()) {
        std::string text = "{\n";
        for (const auto &[key, item] : *map)
            text += inner + quoted(key) + " = " + formatAt(item, inner, true) + ";\n";
        return text + indent + '}';
    }
    // Strings are quoted only inside collections; at the top level, where nested is false, scalar
    // prints them bare, so a top-level tile-type prints without quotes.
    if (const plist::String *text = value.get<plist::String>(); nested && text)
        return quoted(*text);
    return scalar(value);
}

} // namespace

namespace OldStylePropertyList {

std::optional<plist::Value> parse(std::string_view text)
{
    return Parser(text).document();
}

std::string format(const plist::Value &value)
{
    // Starts unindented and marked as top level, so a lone string prints bare.
    return formatAt(value, std::string(), false);
}

} // namespace OldStylePropertyList
