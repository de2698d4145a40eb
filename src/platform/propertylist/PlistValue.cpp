/*
 * Converts text between UTF-8 and the UTF-16 that String holds, looks up dictionary members, and
 * parses the XML form's dates. toUtf16 and toUtf8 turn whatever cannot be encoded into U+FFFD
 * instead of failing, so a round trip that changes the text shows it was malformed. dateFromIso
 * checks the shape with matchesPattern and leaves the calendar rules to std::chrono.
 */
#include "platform/propertylist/PlistValue.h"

#include <charconv>
#include <chrono>

namespace plist {

namespace {

constexpr char32_t replacement = 0xfffd;

// One code point from `text` at `i`, which moves past it; U+FFFD for a
// malformed, overlong or surrogate sequence, which moves past its first byte.
char32_t decodeUtf8(std::string_view text, std::size_t &i)
{
    // i moves past the lead byte first, so every failure below leaves it exactly one byte further
    // on.
    const unsigned char lead = text[i++];
    if (lead < 0x80)
        return lead;
    // For 0xC3 0xA9: extra is 1, 0x3f >> 1 keeps the lead's five payload bits, giving c = 3, then
    // (3 << 6) | 0x29 = U+00E9.
    const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    // Leads above 0xF4 would start code points past U+10FFFF, and a sequence cut short by the end
    // of the text also fails.
    if (extra < 0 || lead > 0xf4 || i + std::size_t(extra) > text.size())
        return replacement;
    char32_t c = lead & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        const unsigned char next = text[i + std::size_t(k)];
        if ((next & 0xc0) != 0x80)
            return replacement;
        c = (c << 6) | (next & 0x3f);
    }
    // Overlong forms fail here: C0 80 decodes to 0, which is below 0x80, the smallest value that
    // one extra byte may carry.
    constexpr char32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };
    if (c < smallest[extra] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        return replacement;
    i += std::size_t(extra);
    return c;
}

} // namespace

// Picks 1 to 4 bytes from the size of c, with the lead byte's high bits marking the count.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

std::string lowerAscii(std::string text)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text;
}

String toUtf16(std::string_view utf8)
{
    String out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = decodeUtf8(utf8, i);
        if (c < 0x10000) {
            out += char16_t(c);
        } else {
            // U+1F600 gives 0xF600 after the subtraction; its top ten bits make D83D and its
            // bottom ten bits make DE00.
            out += char16_t(0xd800 + ((c - 0x10000) >> 10));
            out += char16_t(0xdc00 + ((c - 0x10000) & 0x3ff));
        }
    }
    return out;
}

const Value *member(const Dictionary &map, const char16_t *key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

std::string textMember(const Dictionary &map, const char16_t *key)
{
    const Value *value = member(map, key);
    const String *text = value ? value->get<String>() : nullptr;
    return text ? toUtf8(*text) : std::string();
}

std::string toUtf8(const String &utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        // Only a high surrogate followed directly by a low one joins into one code point; the ++i
        // consumes the low one.
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < utf16.size() && utf16[i + 1] >= 0xdc00 && utf16[i + 1] <= 0xdfff) {
            appendUtf8(out, 0x10000 + ((char32_t(c - 0xd800) << 10) | char32_t(utf16[++i] - 0xdc00)));
        } else {
            // A surrogate standing alone becomes U+FFFD, so the output is always well-formed
            // UTF-8.
            appendUtf8(out, c >= 0xd800 && c <= 0xdfff ? replacement : c);
        }
    }
    return out;
}

bool matchesPattern(std::string_view text, std::string_view pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A 'd' in the pattern matches any digit, and any other pattern character matches only
        // itself.
        if (pattern[i] == 'd' ? text[i] < '0' || text[i] > '9' : text[i] != pattern[i])
            return false;
    }
    return true;
}

std::optional<Date> dateFromIso(std::string_view text)
{
    if (!matchesPattern(text, "dddd-dd-ddTdd:dd:ddZ"))
        return std::nullopt;
    const auto number = [text](std::size_t at, std::size_t length) {
        unsigned value = 0;
        // The shape check has already made sure these are digits, so from_chars cannot fail here.
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    using namespace std::chrono;
    const year_month_day calendar { year(int(number(0, 4))), month(number(5, 2)), day(number(8, 2)) };
    const unsigned hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // year_month_day::ok refuses days past the end of the month, for example 2001-02-29.
    if (!calendar.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const sys_seconds moment = sys_days(calendar) + hours(hour) + minutes(minute) + seconds(second);
    // Counted from 2001-01-01, "2001-01-02T00:00:01Z" gives 86401, and earlier dates give negative
    // values.
    return Date { double((moment - sys_days(year(2001) / January / 1)).count()) };
}

} // namespace plist
