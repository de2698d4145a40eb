#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <variant>

// A "multipart/form-data" body, read whole from memory.
namespace MultipartForm {

struct Part {
    QByteArray name;
    QByteArray fileName;
    QByteArray data;
};

enum class Error {
    // The body holds no delimiter made of the boundary.
    NoBoundary,
    // The closing delimiter never comes.
    NoEnd,
    // A part without a form-data disposition naming it, or with a broken head.
    NamelessPart,
    // Two parts share one name.
    RepeatedPart,
};

// The boundary of a "multipart/form-data" content type, quoted or not;
// nothing for another type or a missing or invalid boundary.
std::optional<QByteArray> boundary(const QByteArray &contentType);

std::variant<QList<Part>, Error> parse(const QByteArray &body, const QByteArray &boundary);

} // namespace MultipartForm
