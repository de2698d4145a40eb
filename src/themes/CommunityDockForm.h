#pragma once

#include <QString>

// What the user tells about a community dock; kept by the community-docks
// tab so that it outlives the submission sheet.
struct CommunityDockForm {
    QString dockTitle;
    QString dockDescription;
    QString authorDisplayName;
    bool isDownloadable = false;
};
