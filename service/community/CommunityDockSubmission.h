#pragma once

#include "service/community/CommunityDock.h"
#include "service/http/MultipartForm.h"

#include <QString>

#include <variant>

// Reads a submitted community dock from the parts of its form: the text
// fields "displayName", "authorEmail", "title", "description",
// "isInstallable" ("1" or "0"), the theme ("themeData", a JSON object) and
// the cover ("image", a JPEG of at most 4096 pixels a side).
namespace CommunityDockSubmission {

// The dock, or why it is refused (a message for the submitter).
std::variant<CommunityDock, QString> read(const QList<MultipartForm::Part> &parts);

} // namespace CommunityDockSubmission
