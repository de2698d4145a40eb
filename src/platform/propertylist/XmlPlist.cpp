/*
 * Reads and writes the XML form of property lists. XmlReader moves one cursor, m_position, through
 * m_data: document() first decodes the bytes to UTF-8, rebinding m_data to m_text when it
 * converts, then skips the prolog and descends through element(), which hands dictionaries, arrays
 * and text elements to their own parsers. Every failure goes through fail(), which keeps only the
 * first message in the caller's string, so a false answer from nextStartTag is told apart from a
 * clean end by checking that string. XmlWriter builds the text in m_out with one tab per level and
 * refuses any value whose text would not read back the same.
 */
#include "platform/propertylist/XmlPlist.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <stdlib.h>

namespace plist::xml {

namespace {

// Depth is 0 for the value under <plist>, and both element() methods refuse depth 257, so 257
// nested levels are the most that are read or written.
constexpr int xmlMaximumDepth = 256;
// Values in the tree; far more than any real preference file.
constexpr std::size_t xmlMaximumTreeSize = 1'000'000;

// These are the only four white-space characters XML defines; form feed and vertical tab do not
// count as space here.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names in ASCII only: a property list needs no others, and refusing them is
// safer than telling apart the rest of Unicode's name characters.
bool isNameStartCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Digits, '-' and '.' may follow inside a name but cannot start one, so "1a" is not a name.
bool isNameCharacter(char c)
{
    return isNameStartCharacter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A character XML allows in a document.
bool isXmlCharacter(char32_t c)
{
    // Tab, line feed, carriage return and the ranges XML 1.0 allows; surrogates, U+FFFE, U+FFFF
    // and the other C0 controls are refused.
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
        || (c >= 0x10000 && c <= 0x10ffff);
}

// Strips XML white space from both ends only, so " 42 " reads as "42" for the numeric, date and
// data elements, while inner spaces stay.
std::string trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Well-formed UTF-8 of characters XML allows.
bool isXmlText(std::string_view text)
{
    // Malformed UTF-8 decodes to U+FFFD and re-encodes to different bytes, so a round trip that
    // changes the text shows it was not well formed; for example, C0 and 80 each become their own
    // U+FFFD.
    const String wide = toUtf16(text);
    if (toUtf8(wide) != text)
        return false;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        // toUtf16 emits surrogates only as pairs, so a high surrogate here is always followed by
        // its low one.
        if (c >= 0xd800 && c <= 0xdbff)
            c = 0x10000 + ((c - 0xd800) << 10) + (wide[++i] - 0xdc00);
        if (!isXmlCharacter(c))
            return false;
    }
    return true;
}

// A recursive-descent reader. Each method leaves m_position just after what it consumed, and each
// error passes through fail(), so the first error found is the one reported.
class XmlReader {
public:
    // m_error refers to the caller's string, so the reader must not outlive it.
    XmlReader(std::string_view data, std::string &error)
        : m_data(data)
        , m_error(error)
    {
    }

    std::optional<Value> document()
    {
        if (!decode() || !skipProlog())
            return std::nullopt;
        Tag root;
        // The root element must be <plist>; its attributes, version among them, are checked for
        // form but their values are not read.
        if (!startTag(root) || root.name != "plist")
            return fail("not a property list");
        if (root.empty)
            return fail("an empty property list");
        // nextStartTag passes over text and comments; it answers false both at </plist> and on an
        // error, and either way there is no value to read.
        Tag tag;
        if (!nextStartTag(tag))
            return fail("an empty property list");
        std::optional<Value> value = element(tag, 0);
        if (!value)
            return std::nullopt;
        // This second call should meet </plist> and consume it; a start tag found there means a
        // second value.
        if (nextStartTag(tag))
            return fail("more than one value in a property list");
        // nextStartTag also answers false on a failure, such as an end tag that names another
        // element, so the error string decides the outcome.
        if (!m_error.empty())
            return std::nullopt;
        // Only white space, comments and processing instructions may follow the root element.
        skipMisc();
        if (m_position != m_data.size())
            return fail("text after the property list");
        if (!m_error.empty())
            return std::nullopt;
        return value;
    }

private:
    // empty is true for a self-closing tag, whose element has no content and no end tag.
    struct Tag {
        std::string name;
        bool empty = false;
    };

    // Only the first message is kept, so the precise inner error is not overwritten by the
    // messages of callers as they unwind.
    std::nullopt_t fail(const std::string &error)
    {
        if (m_error.empty())
            m_error = error;
        return std::nullopt;
    }

    // The same as fail, for methods that answer with a bool.
    bool failed(const std::string &error)
    {
        fail(error);
        return false;
    }

    bool atEnd() const { return m_position >= m_data.size(); }
    bool startsWith(std::string_view text) const { return m_data.substr(m_position).starts_with(text); }

    void skipSpace()
    {
        while (!atEnd() && isSpace(m_data[m_position]))
            ++m_position;
    }

    // Moves past `end`; false when the document ends first.
    bool skipPast(std::string_view end)
    {
        // This is a plain search, so the first occurrence of `end` ends the construct wherever it
        // stands.
        const std::size_t found = m_data.find(end, m_position);
        if (found == std::string_view::npos)
            return false;
        m_position = found + end.size();
        return true;
    }

    // Comments and processing instructions; false on a malformed one.
    bool skipMarkup()
    {
        // XML forbids "--" inside a comment, so the first "--" must begin the closing "-->"; "<!--
        // a -- b -->" is refused.
        if (startsWith("<!--")) {
            const std::size_t start = m_position + 4;
            const std::size_t end = m_data.find("--", start);
            if (end == std::string_view::npos || m_data.substr(end, 3) != "-->")
                return failed("a malformed comment");
            m_position = end + 3;
            return true;
        }
        if (startsWith("<?")) {
            m_position += 2;
            std::string target;
            const bool named = name(target);
            // The target must be followed by "?>" or white space, so "<?foo?bar?>" is refused.
            const bool ended = startsWith("?>") || (!atEnd() && isSpace(m_data[m_position]));
            // Targets starting with "xml" are reserved, the declaration among them.
            if (!named || lowerAscii(target).starts_with("xml") || !ended)
                return failed("a malformed processing instruction");
            return skipPast("?>") || failed("a processing instruction that never ends");
        }
        return true;
    }

    // One name="value" pair of the XML declaration.
    bool declarationPair(std::string &key, std::string &value)
    {
        // Values are not restricted here; callers check the key and value themselves.
        skipSpace();
        if (!name(key))
            return false;
        skipSpace();
        if (!startsWith("="))
            return false;
        ++m_position;
        skipSpace();
        // At the end of the text quote is 0, and the quote test below refuses it whatever the
        // search finds.
        const char quote = atEnd() ? 0 : m_data[m_position];
        const std::size_t end = m_data.find(quote, m_position + 1);
        if ((quote != '"' && quote != '\'') || end == std::string_view::npos)
            return false;
        value = std::string(m_data.substr(m_position + 1, end - m_position - 1));
        m_position = end + 1;
        return true;
    }

    // The document as UTF-8 text, its XML declaration read: UTF-16 after its
    // byte-order mark, ISO-8859-1 where the declaration names it, else UTF-8.
    bool decode()
    {
        // byteOrderMark decides whether a declared ISO-8859-1 is honoured: only text without a
        // byte-order mark is converted byte by byte.
        bool byteOrderMark = true;
        std::string expected = "UTF-8";
        if (m_data.starts_with("\xff\xfe") || m_data.starts_with("\xfe\xff")) {
            // All the remaining bytes are converted into m_text and m_data is rebound to it, so
            // the mark is gone and the cursor stays at 0; a big-endian mark selects big-endian
            // units.
            if (!fromUtf16(m_data.substr(2), m_data.starts_with("\xfe")))
                return failed("text that is not UTF-16");
            m_data = m_text;
            expected = "UTF-16";
        } else if (m_data.starts_with("\xef\xbb\xbf")) {
            // A UTF-8 mark is only passed over, since the text is already UTF-8.
            m_position = 3;
        } else {
            byteOrderMark = false;
        }
        std::string encoding = expected;
        // Only "<?xml" followed by a non-name character starts a declaration; "<?xmlx" falls
        // through and is later refused by skipMarkup as a reserved target.
        if (startsWith("<?xml") && m_data.size() > m_position + 5 && !isNameCharacter(m_data[m_position + 5])
            && !declaration(encoding))
            return false;
        // Each byte becomes the code point of the same value, so E9 becomes U+00E9, written as C3
        // A9. m_text holds only the text after the declaration, so the cursor starts again at 0.
        if (lowerAscii(encoding) == "iso-8859-1" && !byteOrderMark) {
            for (const char c : m_data.substr(m_position))
                appendUtf8(m_text, static_cast<unsigned char>(c));
            m_data = m_text;
            m_position = 0;
            expected = "ISO-8859-1";
        } else if (lowerAscii(encoding) != lowerAscii(expected)) {
            return failed("a property list in an encoding this reader does not read");
        }
        // After decoding, the rest must be well-formed UTF-8 of XML characters, so later steps
        // need not check bytes again.
        return isXmlText(m_data.substr(m_position)) || failed("text that is not " + expected + " XML");
    }

    // The UTF-16 code units of `bytes`, big- or little-endian, as UTF-8 in
    // m_text; false for an odd byte or a surrogate alone.
    bool fromUtf16(std::string_view bytes, bool bigEndian)
    {
        if (bytes.size() % 2 != 0)
            return false;
        const auto unit = [&](std::size_t i) -> char32_t {
            const char32_t first = static_cast<unsigned char>(bytes[2 * i]);
            const char32_t second = static_cast<unsigned char>(bytes[2 * i + 1]);
            // Little-endian puts the low byte first, so the bytes 3C 00 give U+003C.
            return bigEndian ? (first << 8) | second : (second << 8) | first;
        };
        const std::size_t count = bytes.size() / 2;
        for (std::size_t i = 0; i < count; ++i) {
            char32_t c = unit(i);
            // A low surrogate here has no high surrogate before it.
            if (c >= 0xdc00 && c <= 0xdfff)
                return false;
            if (c >= 0xd800 && c <= 0xdbff) {
                const char32_t low = i + 1 < count ? unit(i + 1) : 0;
                if (low < 0xdc00 || low > 0xdfff)
                    return false;
                // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
                ++i;
            }
            appendUtf8(m_text, c);
        }
        return true;
    }

    // <?xml version="1.0" encoding="UTF-8" standalone="no"?>, the last two
    // optional; `encoding` is the one named, if one is.
    bool declaration(std::string &encoding)
    {
        // Skips "<?xml"; decode has already made sure that the next character is not a name
        // character.
        m_position += 5;
        std::string key, value;
        if (atEnd() || !isSpace(m_data[m_position]) || !declarationPair(key, value) || key != "version"
            || value != "1.0")
            return failed("a malformed XML declaration");
        // encoding and standalone are optional but must come in this order. A pair that is missing
        // or has another name puts the cursor back and is tried as the next one, and anything left
        // over fails at the "?>" test.
        for (const char *expected : { "encoding", "standalone" }) {
            const std::size_t before = m_position;
            if (atEnd() || !isSpace(m_data[m_position]) || !declarationPair(key, value) || key != expected) {
                m_position = before;
                continue;
            }
            if (key == "encoding")
                encoding = value;
            // standalone accepts only "yes" or "no".
            if (key == "standalone" && value != "yes" && value != "no")
                return failed("a malformed XML declaration");
        }
        skipSpace();
        if (!startsWith("?>"))
            return failed("a malformed XML declaration");
        m_position += 2;
        return true;
    }

    // Stops at the first thing that is not white space, a comment or a processing instruction, or
    // at a malformed one, whose error is then in m_error.
    void skipMisc()
    {
        for (;;) {
            skipSpace();
            if (!(startsWith("<!--") || startsWith("<?")) || !skipMarkup())
                return;
        }
    }

    // Answers false if skipMarkup failed in either pass, because skipMisc shows that only through
    // m_error.
    bool skipProlog()
    {
        skipMisc();
        if (startsWith("<!DOCTYPE") && !documentType())
            return failed("a document type this reader does not read");
        skipMisc();
        return m_error.empty();
    }

    // A quoted literal after white space; public identifiers take fewer characters.
    bool literal(bool publicIdentifier)
    {
        // The literal must follow at least one white-space character, so the cursor has to move
        // before the quote.
        const std::size_t before = m_position;
        skipSpace();
        const char quote = atEnd() ? 0 : m_data[m_position];
        const std::size_t end = m_data.find(quote, m_position + 1);
        if (m_position == before || (quote != '"' && quote != '\'') || end == std::string_view::npos)
            return false;
        const std::string_view text = m_data.substr(m_position + 1, end - m_position - 1);
        m_position = end + 1;
        // A public identifier may hold only letters, digits and these characters; a literal that
        // breaks this makes the whole document type fail.
        static constexpr std::string_view publicCharacters = " \r\n-'()+,./:=?;!*#@$_%";
        for (const char c : text) {
            if (publicIdentifier && !isNameCharacter(c) && publicCharacters.find(c) == std::string_view::npos)
                return false;
        }
        return true;
    }

    // <!DOCTYPE plist PUBLIC "..." "..."> or with SYSTEM "...", or none; no internal subset.
    bool documentType()
    {
        // Skips "<!DOCTYPE"; the root name is read but not compared with plist.
        m_position += 9;
        std::string rootName, kind;
        if (atEnd() || !isSpace(m_data[m_position]))
            return false;
        skipSpace();
        if (!name(rootName))
            return false;
        const std::size_t before = m_position;
        skipSpace();
        if (name(kind)) {
            if (m_position - kind.size() == before)
                return false;
            // PUBLIC takes a public identifier and then a system literal, SYSTEM takes a system
            // literal only, and any other keyword fails.
            if (kind == "PUBLIC" ? !literal(true) || !literal(false) : kind != "SYSTEM" || !literal(false))
                return false;
        }
        skipSpace();
        // An internal subset in brackets is not read, because only '>' may follow.
        if (!startsWith(">"))
            return false;
        ++m_position;
        return true;
    }

    // Takes ASCII names only, and answers false without moving the cursor when the first character
    // cannot start a name.
    bool name(std::string &out)
    {
        const std::size_t start = m_position;
        if (atEnd() || !isNameStartCharacter(m_data[m_position]))
            return false;
        while (!atEnd() && isNameCharacter(m_data[m_position]))
            ++m_position;
        out = std::string(m_data.substr(start, m_position - start));
        return !out.empty();
    }

    // The tag at the reader, attributes skipped; the reader stands after it.
    bool startTag(Tag &tag)
    {
        // The tag may be the one of the sibling before: nothing of it carries over.
        tag = Tag {};
        // An end tag, a comment, a CDATA section or a declaration where an element must start is
        // malformed.
        if (!startsWith("<") || startsWith("</") || startsWith("<!") || startsWith("<?"))
            return failed("malformed XML");
        ++m_position;
        if (!name(tag.name))
            return failed("malformed XML");
        for (;;) {
            // Each attribute needs white space before it, so <a b="1"c="2"> is refused.
            const std::size_t before = m_position;
            skipSpace();
            if (startsWith("/>")) {
                m_position += 2;
                tag.empty = true;
                return true;
            }
            if (startsWith(">")) {
                ++m_position;
                return true;
            }
            std::string attribute;
            if (m_position == before || !name(attribute))
                return failed("malformed XML");
            skipSpace();
            if (!startsWith("="))
                return failed("malformed XML");
            ++m_position;
            skipSpace();
            const char quote = atEnd() ? 0 : m_data[m_position];
            if (quote != '"' && quote != '\'')
                return failed("malformed XML");
            const std::size_t end = m_data.find(quote, m_position + 1);
            // Attribute values are checked for '<' and for valid references, then dropped, since
            // no element here reads them.
            const std::string_view value = m_data.substr(m_position + 1, end - m_position - 1);
            if (end == std::string_view::npos || value.find('<') != std::string_view::npos || !characters(value, nullptr))
                return failed("malformed XML");
            m_position = end + 1;
        }
    }

    // White space may come before the '>' but not before the name.
    bool endTag(const std::string &expected)
    {
        if (!startsWith("</"))
            return failed("malformed XML");
        m_position += 2;
        std::string tagName;
        if (!name(tagName) || tagName != expected)
            return failed("an element that ends as another");
        skipSpace();
        if (!startsWith(">"))
            return failed("malformed XML");
        ++m_position;
        return true;
    }

    // Like QXmlStreamReader::readNextStartElement: text and markup are passed
    // over; false at the end of the enclosing element, which is consumed.
    bool nextStartTag(Tag &tag, const std::string &enclosing = "plist")
    {
        for (;;) {
            const std::size_t open = m_data.find('<', m_position);
            if (open == std::string_view::npos)
                return failed("an element that never ends");
            // Text between elements is dropped, but it must still be valid character data.
            if (!characters(m_data.substr(m_position, open - m_position), nullptr))
                return false;
            m_position = open;
            if (startsWith("<!--") || startsWith("<?")) {
                if (!skipMarkup())
                    return false;
            } else if (startsWith("<![CDATA[")) {
                // A CDATA section between elements is passed over whatever it holds.
                if (!skipPast("]]>"))
                    return failed("a CDATA section that never ends");
            } else if (startsWith("</")) {
                // The end tag is consumed. If it names another element, endTag records the error,
                // which callers find in m_error because the answer is false either way.
                endTag(enclosing);
                return false;
            } else {
                return startTag(tag);
            }
        }
    }

    // Character data with its references resolved, appended to `out` when given.
    bool characters(std::string_view text, std::string *out)
    {
        // With out null the text is only validated, as for attribute values and for text between
        // elements.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\r') {
                // Line ends read as one line feed.
                if (out)
                    *out += '\n';
                // CR LF and a lone CR both give one LF, as XML requires.
                if (i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                continue;
            }
            // The literal "]]>" may not appear in character data; i >= 2 makes sure the two
            // characters before exist.
            if (c == '>' && i >= 2 && text.substr(i - 2, 3) == "]]>")
                return failed("malformed XML");
            if (c != '&') {
                if (out)
                    *out += c;
                continue;
            }
            // The first ';' after '&' ends the reference, and an '&' with no ';' after it fails.
            const std::size_t end = text.find(';', i);
            if (end == std::string_view::npos)
                return failed("an entity reference that never ends");
            const std::string_view entity = text.substr(i + 1, end - i - 1);
            char32_t code = 0;
            if (entity == "lt") {
                code = '<';
            } else if (entity == "gt") {
                code = '>';
            } else if (entity == "amp") {
                code = '&';
            } else if (entity == "quot") {
                code = '"';
            } else if (entity == "apos") {
                code = '\'';
            } else if (entity.starts_with('#') && entity.size() > 1) {
                // Only a lowercase x marks hexadecimal, as XML spells it: "&#x41;" gives 'A',
                // while "&#X41;" is read as decimal and fails.
                const bool hex = entity[1] == 'x';
                const std::string_view digits = entity.substr(hex ? 2 : 1);
                std::uint32_t value = 0;
                const auto [last, error]
                    = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
                // An empty number, stray characters, a value past 32 bits or a code point XML
                // forbids, such as "&#0;", all fail.
                if (digits.empty() || error != std::errc() || last != digits.data() + digits.size()
                    || !isXmlCharacter(value))
                    return failed("a character reference that XML does not allow");
                code = value;
            } else {
                return failed("an entity this reader does not know");
            }
            if (out)
                appendUtf8(*out, code);
            // The loop's increment then moves past the ';'.
            i = end;
        }
        return true;
    }

    // The text of the element whose start tag was just read; the reader stands after its end.
    std::optional<std::string> text(const Tag &tag)
    {
        std::string value;
        // A self-closing element reads as empty text.
        if (tag.empty)
            return value;
        for (;;) {
            const std::size_t open = m_data.find('<', m_position);
            if (open == std::string_view::npos) {
                fail("an element that never ends");
                return std::nullopt;
            }
            if (!characters(m_data.substr(m_position, open - m_position), &value))
                return std::nullopt;
            m_position = open;
            if (startsWith("<![CDATA[")) {
                const std::size_t start = m_position + 9;
                if (!skipPast("]]>")) {
                    fail("a CDATA section that never ends");
                    return std::nullopt;
                }
                // raw spans from after "<![CDATA[" to before "]]>"; its characters are kept as
                // they stand, '&' included, and only line ends are normalised.
                std::string_view raw = m_data.substr(start, m_position - 3 - start);
                for (std::size_t i = 0; i < raw.size(); ++i) {
                    if (raw[i] == '\r') {
                        value += '\n';
                        if (i + 1 < raw.size() && raw[i + 1] == '\n')
                            ++i;
                    } else {
                        value += raw[i];
                    }
                }
            } else if (startsWith("<!--") || startsWith("<?")) {
                if (!skipMarkup())
                    return std::nullopt;
            } else if (startsWith("</")) {
                // The end tag must name this same element.
                if (!endTag(tag.name))
                    return std::nullopt;
                return value;
            } else {
                // Text elements cannot hold child elements.
                fail("an element inside text");
                return std::nullopt;
            }
        }
    }

    std::optional<Value> element(const Tag &tag, int depth)
    {
        // Depth is checked before the tree counter, so a value nested too deeply fails before it
        // is counted.
        if (depth > xmlMaximumDepth)
            return fail("values nested too deeply");
        // m_treeSize counts every element read across the whole document, keys excluded, so the
        // 1,000,001st fails.
        if (++m_treeSize > xmlMaximumTreeSize)
            return fail("too many values");
        if (tag.name == "dict")
            return dictionary(tag, depth);
        if (tag.name == "array") {
            Array list;
            Tag item;
            // The loop ends at </array> or on an error, and the check after it tells which.
            while (!tag.empty && nextStartTag(item, tag.name)) {
                std::optional<Value> value = element(item, depth + 1);
                if (!value)
                    return std::nullopt;
                list.push_back(*std::move(value));
            }
            return m_error.empty() ? std::optional(Value { std::move(list) }) : std::nullopt;
        }
        const std::optional<std::string> content = text(tag);
        if (!content)
            return std::nullopt;
        // Strings keep their white space as written; only the integer, real, date and data
        // elements below are trimmed.
        if (tag.name == "string") {
            String value = toUtf16(*content);
            if (value.find(u'\0') != String::npos)
                return fail("a string or key holding a NUL character");
            return Value { std::move(value) };
        }
        if (tag.name == "true" || tag.name == "false") {
            // Even white space counts as content, so "<true> </true>" is refused.
            if (!content->empty())
                return fail("a boolean with content");
            return Value { tag.name == "true" };
        }
        const std::string word = trimmed(*content);
        if (tag.name == "integer")
            return integer(word);
        if (tag.name == "real")
            return real(word);
        if (tag.name == "date")
            return date(word);
        if (tag.name == "data")
            return data(word);
        // Any other name, <key> outside a dictionary among them, holds no value.
        return fail("an element <" + tag.name + "> that holds no value");
    }

    std::optional<Value> dictionary(const Tag &tag, int depth)
    {
        Dictionary map;
        Tag keyTag;
        // Keys and values must alternate: a value element where a key should be fails, and so does
        // a key followed directly by </dict>.
        while (!tag.empty && nextStartTag(keyTag, tag.name)) {
            if (keyTag.name != "key")
                return fail("a dictionary value without its key");
            // A key is read as text, not as a value, so it counts towards neither the tree size
            // nor the depth.
            const std::optional<std::string> content = text(keyTag);
            if (!content)
                return std::nullopt;
            const String key = toUtf16(*content);
            if (key.find(u'\0') != String::npos)
                return fail("a string or key holding a NUL character");
            Tag valueTag;
            if (!nextStartTag(valueTag, tag.name))
                return fail("a key without its value");
            std::optional<Value> value = element(valueTag, depth + 1);
            if (!value)
                return std::nullopt;
            // A key given twice has its last value, as the platform's reader and Python's plistlib read it.
            map.insert_or_assign(key, *std::move(value));
        }
        return m_error.empty() ? std::optional(Value { std::move(map) }) : std::nullopt;
    }

    // Decimal, or hexadecimal after "0x" as the platform's reader, plistutil and Python's plistlib take it.
    std::optional<Value> integer(std::string_view text)
    {
        // The sign comes first, then an optional 0x, so "-0x10" reads as -16, while "0x-10" and
        // "+-5" fail because from_chars into an unsigned value takes no sign.
        const bool negative = text.starts_with('-');
        if (text.starts_with('+') || negative)
            text.remove_prefix(1);
        const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
        if (hexadecimal)
            text.remove_prefix(2);
        std::uint64_t magnitude = 0;
        const auto [end, error]
            = std::from_chars(text.data(), text.data() + text.size(), magnitude, hexadecimal ? 16 : 10);
        if (!text.empty() && error == std::errc() && end == text.data() + text.size()) {
            constexpr std::uint64_t signedLimit = std::uint64_t(std::numeric_limits<std::int64_t>::max());
            // Positive values up to 2^63 - 1 stay signed and larger ones become unsigned, as Value
            // requires, so 9223372036854775808 reads as uint64.
            if (!negative && magnitude > signedLimit)
                return Value { magnitude };
            if (!negative)
                return Value { std::int64_t(magnitude) };
            // The most negative magnitude allowed is 2^63: 0 - 2^63 wraps in unsigned arithmetic
            // to the bit pattern of INT64_MIN. Larger negative magnitudes fall through and fail.
            if (magnitude <= signedLimit + 1)
                return Value { std::int64_t(0 - magnitude) };
        }
        return fail("an integer that cannot be read");
    }

    std::optional<Value> real(std::string_view text)
    {
        // The named values compare without case, so "NaN" and "-INF" read, and quiet_NaN is the
        // only NaN this produces.
        const std::string word = lowerAscii(std::string(text));
        if (word == "nan")
            return Value { std::numeric_limits<double>::quiet_NaN() };
        if (word == "inf" || word == "+inf" || word == "infinity" || word == "+infinity")
            return Value { std::numeric_limits<double>::infinity() };
        if (word == "-inf" || word == "-infinity")
            return Value { -std::numeric_limits<double>::infinity() };
        // from_chars takes no '+', so one is stripped here and a second one is refused below.
        if (text.starts_with('+'))
            text.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || text.starts_with('+') || end != text.data() + text.size()
            || (error != std::errc() && error != std::errc::result_out_of_range))
            return fail("a real number that cannot be read");
        // Past the range of a double, a number reads as the common readers' strtod and
        // float() read it: an infinity, or zero below the smallest.
        if (error == std::errc::result_out_of_range)
            return Value { outOfRange(text) };
        return Value { value };
    }

    // The double strtod gives for a number `from_chars` found out of range, in the "C" locale.
    static double outOfRange(std::string_view text)
    {
        // One "C" locale is made on the first call and kept, so the decimal point is '.' whatever
        // the process locale is.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        const std::string word(text);
        return strtod_l(word.c_str(), nullptr, c);
    }

    std::optional<Value> date(const std::string &text)
    {
        const std::optional<Date> value = dateFromIso(text);
        return value ? std::optional(Value { *value }) : fail("a date that cannot be read");
    }

    std::optional<Value> data(std::string_view text)
    {
        static constexpr std::string_view alphabet
            = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string bytes;
        std::uint32_t bits = 0;
        int count = 0;
        int padding = 0;
        // White space is skipped anywhere, and after the first '=' only further '=' and white
        // space may follow.
        for (const char c : text) {
            if (isSpace(c))
                continue;
            if (c == '=') {
                ++padding;
                continue;
            }
            const std::size_t value = alphabet.find(c);
            if (value == std::string_view::npos || padding > 0)
                return fail("data that is not Base64");
            // Every fourth symbol completes 24 bits, which become three bytes.
            bits = (bits << 6) | std::uint32_t(value);
            if (++count % 4 == 0) {
                bytes += char(bits >> 16);
                bytes += char(bits >> 8);
                bytes += char(bits);
                bits = 0;
            }
        }
        const int rest = count % 4;
        // A single leftover symbol cannot make a byte, and padding, when present, must bring the
        // last group to four symbols: "TWE=" passes with count 3 and padding 1.
        if (rest == 1 || padding > 2 || (padding > 0 && (count + padding) % 4 != 0))
            return fail("data that is not Base64");
        // Two leftover symbols hold 12 bits, which is one byte plus 4 zero bits: "TQ==" gives "M".
        if (rest == 2)
            bytes += char(bits >> 4);
        // Three leftover symbols hold 18 bits, which is two bytes plus 2 bits: "TWE=" gives "Ma".
        if (rest == 3) {
            bytes += char(bits >> 10);
            bytes += char(bits >> 2);
        }
        return Value { Data { std::move(bytes) } };
    }

    // This starts as the caller's bytes and is rebound to m_text after a conversion, so m_text
    // must live as long as the reader does.
    std::string_view m_data;
    // The document decoded, where it came in another encoding than UTF-8.
    std::string m_text;
    std::string &m_error;
    std::size_t m_position = 0;
    std::size_t m_treeSize = 0;
};

// Text XML gives back unchanged: no control character but tab, line feed and
// carriage return, the last as a reference (as it stands, it would come back
// as a line feed), no unpaired surrogate.
std::optional<std::string> xmlText(const String &text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // U+FFFE and U+FFFF are not XML characters, so a string holding either could not be read
        // back.
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xfffe || c == 0xffff)
            return std::nullopt;
        if (c >= 0xd800 && c <= 0xdbff) {
            if (i + 1 == text.size() || text[i + 1] < 0xdc00 || text[i + 1] > 0xdfff)
                return std::nullopt;
            ++i;
        } else if (c >= 0xdc00 && c <= 0xdfff) {
            return std::nullopt;
        }
    }
    std::string escaped;
    // '>' is escaped as well, which keeps "]]>" out of the written text.
    for (const char c : toUtf8(text)) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '\r')
            escaped += "&#13;";
        else
            escaped += c;
    }
    return escaped;
}

std::optional<std::string> realText(double value)
{
    // The text "nan" stands for one NaN only; others would come back changed.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Only the exact bit pattern of quiet_NaN is written as "nan", because reading "nan" gives
    // back exactly that NaN.
    if (std::isnan(value))
        return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(nan) ? std::optional<std::string>("nan")
                                                                                        : std::nullopt;
    if (std::isinf(value))
        return value > 0 ? "+infinity" : "-infinity";
    char buffer[32];
    // to_chars with no format gives the shortest text that reads back as the same double, so 0.1
    // is written "0.1"; 32 characters fit any double.
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// "2001-01-01T00:00:00Z"; this form has whole seconds only, in years of four digits.
std::optional<std::string> dateText(const Date &date)
{
    using namespace std::chrono;
    constexpr double limit = 1e12;
    // NaN fails the first test, and fractions are refused because this form holds whole seconds
    // only.
    if (!(std::abs(date.seconds) <= limit) || date.seconds != std::floor(date.seconds))
        return std::nullopt;
    // 86401 seconds is 2001-01-02T00:00:01Z; floor<days> puts a moment before 2001 on its right
    // calendar day, with the time of day counted forward from midnight.
    const sys_seconds moment = sys_days(year(2001) / January / 1) + seconds(std::int64_t(date.seconds));
    const sys_days day = floor<days>(moment);
    const year_month_day calendar(day);
    // Years outside 0 to 9999 would not fit the four digits that dateFromIso reads back.
    if (int(calendar.year()) < 0 || int(calendar.year()) > 9999)
        return std::nullopt;
    const hh_mm_ss<seconds> time(moment - day);
    // Room for any value of each field, not only the ones checked above, so
    // that the compiler can see nothing is ever cut.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", int(calendar.year()),
        unsigned(calendar.month()), unsigned(calendar.day()), long(time.hours().count()),
        long(time.minutes().count()), long(time.seconds().count()));
    return std::string(buffer);
}

std::string base64(const std::string &bytes)
{
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The last group may hold only 1 or 2 bytes; it is padded with zero bits, and k <= count
        // emits count + 1 symbols followed by '=', so "Ma" becomes "TWE=".
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < 3; ++k)
            bits = (bits << 8) | (k < count ? std::uint8_t(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= count ? alphabet[(bits >> (18 - 6 * k)) & 0x3f] : '=';
    }
    return text;
}

class XmlWriter {
public:
    std::optional<std::string> document(const Value &value)
    {
        // The header and root are fixed text, and the declared UTF-8 matches what toUtf8 produces
        // for strings.
        m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
        if (!element(value, 0))
            return std::nullopt;
        return m_out + "</plist>\n";
    }

private:
    bool element(const Value &value, int depth)
    {
        if (depth > xmlMaximumDepth)
            return false;
        // One tab for each level of depth.
        const std::string indent(std::size_t(depth), '\t');
        if (const Dictionary *map = value.get<Dictionary>()) {
            // Empty containers are written self-closed, which the reader takes as empty.
            if (map->empty())
                return line(indent, "<dict/>");
            line(indent, "<dict>");
            for (const auto &[key, item] : *map) {
                // Keys go through xmlText just as strings do, and a key it refuses fails the whole
                // document.
                if (!textElement(indent + '\t', "key", xmlText(key)) || !element(item, depth + 1))
                    return false;
            }
            return line(indent, "</dict>");
        }
        if (const Array *list = value.get<Array>()) {
            if (list->empty())
                return line(indent, "<array/>");
            line(indent, "<array>");
            for (const Value &item : *list) {
                if (!element(item, depth + 1))
                    return false;
            }
            return line(indent, "</array>");
        }
        if (const String *text = value.get<String>())
            return textElement(indent, "string", xmlText(*text));
        if (const bool *flag = value.get<bool>())
            return line(indent, *flag ? "<true/>" : "<false/>");
        // Both integer kinds are written in decimal, which integer() reads back with the same
        // signedness, because the split at 2^63 matches.
        if (const std::int64_t *number = value.get<std::int64_t>())
            return textElement(indent, "integer", std::to_string(*number));
        if (const std::uint64_t *large = value.get<std::uint64_t>())
            return textElement(indent, "integer", std::to_string(*large));
        if (const double *real = value.get<double>())
            return textElement(indent, "real", realText(*real));
        if (const Date *date = value.get<Date>())
            return textElement(indent, "date", dateText(*date));
        if (const Data *data = value.get<Data>())
            return textElement(indent, "data", base64(data->bytes));
        // A UID would come back as the dictionary the XML form spells it with, a null not at all.
        return false;
    }

    bool line(const std::string &indent, std::string_view text)
    {
        m_out += indent;
        m_out += text;
        m_out += '\n';
        return true;
    }

    // A missing text means the value has no exact XML form, so the writer fails.
    bool textElement(const std::string &indent, std::string_view name, const std::optional<std::string> &text)
    {
        if (!text)
            return false;
        m_out += indent + '<';
        m_out += name;
        m_out += '>' + *text + "</";
        m_out += name;
        return line({}, ">");
    }

    std::string m_out;
};

} // namespace

// A new reader for each call; error receives the first failure only.
std::optional<Value> read(std::string_view data, std::string &error)
{
    return XmlReader(data, error).document();
}

// Gives nothing when any value in the tree has no exact XML text.
std::optional<std::string> write(const Value &value)
{
    return XmlWriter().document(value);
}

} // namespace plist::xml
