#include "platform/files/SymbolicLink.h"

#include <QFileInfo>

namespace SymbolicLink {

QString finalTarget(const QString &path)
{
    // As many links as the system itself follows before it gives up on a loop.
    constexpr int maximumHops = 40;
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < maximumHops; ++hops)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

} // namespace SymbolicLink
