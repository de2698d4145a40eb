#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Property-list values in plain C++, for code that must not load Qt (the
// stand-in tools start once per shell command).
namespace plist {

// Seconds since 2001-01-01 00:00:00 UTC, kept as the double the file holds, so
// that reading and writing it again changes nothing.
struct Date {
    double seconds = 0;
    friend bool operator==(const Date &, const Date &) = default;
};

// Raw bytes.
struct Data {
    std::string bytes;
    friend bool operator==(const Data &, const Data &) = default;
};

// UTF-16 code units as the binary form stores them, unpaired surrogates included.
using String = std::u16string;

// A reference to an object of a keyed archive; only the binary form has one.
struct Uid {
    std::uint64_t value = 0;
    friend bool operator==(const Uid &, const Uid &) = default;
};

// The binary form's null; the XML form has none.
struct Null {
    friend bool operator==(const Null &, const Null &) = default;
};

struct Value;
using Array = std::vector<Value>;
using Dictionary = std::map<String, Value>;

// Integers below 2^63 are signed; those above it only fit unsigned.
struct Value {
    std::variant<bool, std::int64_t, std::uint64_t, double, Date, Data, String, Array, Dictionary, Uid, Null> v;

    template <typename T>
    const T *get() const { return std::get_if<T>(&v); }
    template <typename T>
    T *get() { return std::get_if<T>(&v); }
};

// UTF-8 and UTF-16 for command lines and messages; what does not decode
// becomes U+FFFD.
// The member `key` of `map`, or nullptr when it has none.
const Value *member(const Dictionary &map, const char16_t *key);
// The member's text in UTF-8; empty when it is missing or not text.
std::string textMember(const Dictionary &map, const char16_t *key);

String toUtf16(std::string_view utf8);
std::string toUtf8(const String &utf16);
void appendUtf8(std::string &out, char32_t codePoint);

// ASCII letters in lower case, for names that ignore case.
std::string lowerAscii(std::string text);

// Whether `text` has the shape of `pattern`, in which 'd' stands for any digit.
bool matchesPattern(std::string_view text, std::string_view pattern);
// A date as the XML form writes it, "2001-01-01T00:00:00Z"; nothing for any other text.
std::optional<Date> dateFromIso(std::string_view text);

} // namespace plist
