/*
 * Reads a multipart/form-data body held whole in memory into named parts. boundary() takes the
 * boundary from a Content-Type value. parse() walks the body from delimiter to delimiter and
 * passes each part's head to partHead(), which reads its Content-Disposition through parameter().
 * parse() returns the first Error it meets instead of any parts, and part names must be unique
 * within a body.
 */
#include "service/http/MultipartForm.h"

#include "service/http/HttpHead.h"

#include <QSet>

namespace MultipartForm {

namespace {

constexpr qsizetype longestBoundary = 70;
// Bytes allowed between a delimiter line and its part's blank line.
constexpr qsizetype longestPartHead = 4096;

// One parameter ("name", "filename", "boundary") of a header value such as
// `form-data; name="image"; filename="dock.jpg"`.
std::optional<QByteArray> parameter(QByteArrayView value, QByteArrayView wanted)
{
    // Parameters start after the first ';', so the media type is never taken for one; a value
    // without ';' has none.
    const qsizetype semicolon = value.indexOf(';');
    if (semicolon < 0)
        return std::nullopt;
    QByteArrayView rest = value.sliced(semicolon + 1);
    while (!rest.isEmpty()) {
        rest = rest.trimmed();
        const qsizetype equals = rest.indexOf('=');
        if (equals <= 0)
            return std::nullopt;
        const QByteArrayView key = rest.first(equals).trimmed();
        rest = rest.sliced(equals + 1).trimmed();
        QByteArray parsed;
        // A quoted value ends at the first unescaped quote, and a backslash keeps the next byte:
        // `name="a\"b"` yields `a"b`. An unclosed quote refuses the value.
        if (rest.startsWith('"')) {
            qsizetype i = 1;
            for (; i < rest.size() && rest[i] != '"'; ++i) {
                if (rest[i] == '\\' && i + 1 < rest.size())
                    ++i;
                parsed += rest[i];
            }
            if (i == rest.size())
                return std::nullopt;
            rest = rest.sliced(i + 1).trimmed();
        } else {
            const qsizetype end = rest.indexOf(';');
            parsed = rest.first(end < 0 ? rest.size() : end).trimmed().toByteArray();
            rest = rest.sliced(end < 0 ? rest.size() : end);
        }
        // The first key that matches, in any case, wins, and the parameters after it are not read.
        if (key.compare(wanted, Qt::CaseInsensitive) == 0)
            return parsed;
        if (rest.startsWith(';'))
            rest = rest.sliced(1);
        else if (!rest.isEmpty())
            return std::nullopt;
    }
    return std::nullopt;
}

// The name and file name of a part from its head, if it has a form-data
// disposition with a name.
std::optional<Part> partHead(QByteArrayView head)
{
    std::optional<Part> part;
    for (QByteArrayView line : head.toByteArray().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        // Every head line must be a field with a name. An empty head splits into one empty line
        // and so gives no part.
        if (colon <= 0)
            return std::nullopt;
        if (line.first(colon).compare("Content-Disposition", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        const std::optional<QByteArray> name = parameter(value, "name");
        // A second Content-Disposition, another disposition type, or a missing or empty name
        // refuses the part.
        if (part || HttpHead::mediaType(value).compare("form-data", Qt::CaseInsensitive) != 0 || !name
            || name->isEmpty())
            return std::nullopt;
        part = Part { *name, parameter(value, "filename").value_or(QByteArray()), {} };
    }
    return part;
}

} // namespace

std::optional<QByteArray> boundary(const QByteArray &contentType)
{
    if (HttpHead::mediaType(contentType).compare("multipart/form-data", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const std::optional<QByteArray> value = parameter(contentType, "boundary");
    if (!value || value->isEmpty() || value->size() > longestBoundary || value->endsWith(' '))
        return std::nullopt;
    return value;
}

std::variant<QList<Part>, Error> parse(const QByteArray &body, const QByteArray &boundary)
{
    const QByteArray delimiter = "--" + boundary;
    const QByteArray nextDelimiter = "\r\n" + delimiter;

    // What comes before the first delimiter is a preamble, ignored.
    qsizetype pos = delimiter.size();
    if (!body.startsWith(delimiter)) {
        pos = body.indexOf(nextDelimiter);
        if (pos < 0)
            return Error::NoBoundary;
        pos += nextDelimiter.size();
    }

    QList<Part> parts;
    QSet<QByteArray> names;
    while (true) {
        if (body.mid(pos, 2) == "--")
            return parts;
        // Blanks may pad a delimiter line before its end.
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (body.mid(pos, 2) != "\r\n")
            return pos >= body.size() ? Error::NoEnd : Error::NoBoundary;
        pos += 2;

        // Both searches start at the CRLF that ends the delimiter line. A part with no head lines
        // is found with its blank line at pos - 2, and is then refused for its empty head.
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos - 2);
        const qsizetype contentEnd = body.indexOf(nextDelimiter, pos - 2);
        if (contentEnd < 0)
            return Error::NoEnd;
        if (headEnd < 0 || headEnd > contentEnd || headEnd - pos > longestPartHead)
            return Error::NamelessPart;
        std::optional<Part> part = partHead(QByteArrayView(body).sliced(pos, std::max<qsizetype>(0, headEnd - pos)));
        if (!part)
            return Error::NamelessPart;
        if (names.contains(part->name))
            return Error::RepeatedPart;
        names.insert(part->name);
        // Data runs from past the blank line to the CRLF before the next delimiter: with headEnd
        // 40 and contentEnd 50, it is bytes 44 to 49.
        part->data = body.sliced(headEnd + 4, contentEnd - headEnd - 4);
        parts << *part;
        pos = contentEnd + nextDelimiter.size();
    }
}

} // namespace MultipartForm
