#pragma once

#include <QString>

#include <variant>

// The web service's answer to a form request.
struct APIResponse {
    QString message;

    bool operator==(const APIResponse &) const = default;
};

// Why a form request gave no answer.
struct APIError {
    enum class Kind {
        // The endpoint does not make a valid address.
        BadUrl,
        // The server answered with a status other than 200.
        BadServerResponse,
        // No answer: no network, refused, timed out, TLS failure.
        Transport,
        // The answer is not a JSON object with a "message" text.
        Decoding,
    };

    Kind kind;
    // For the user, in the caller's own message.
    QString description;
};

using APIResult = std::variant<APIResponse, APIError>;
