#pragma once

#include "items/APIResponse.h"

#include <QString>

// What a form request's result is kept and printed as: the reply's message,
// or "Error: " and the error's description.
QString responseText(const APIResult &result);
