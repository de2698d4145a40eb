/*
 * Tests for an APIResponse first; any other result is read as an APIError, whose description
 * follows the prefix.
 */
#include "main_window/ResponseText.h"

QString responseText(const APIResult &result)
{
    if (const auto *response = std::get_if<APIResponse>(&result))
        return response->message;
    return QStringLiteral("Error: ") + std::get<APIError>(result).description;
}
