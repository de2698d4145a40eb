#include "platform/xdg/WindowIdentity.h"

#include <QFileInfo>

namespace {

// The file name of the program an entry starts: TryExec's, or the first
// word of Exec past an "env" and its settings.
QStringList programsOf(const DesktopEntry &entry)
{
    QStringList programs;
    if (!entry.tryExec.isEmpty())
        programs << QFileInfo(entry.tryExec).fileName();
    QStringList command = entry.commandLine();
    if (!command.isEmpty() && QFileInfo(command.constFirst()).fileName() == u"env") {
        command.removeFirst();
        while (!command.isEmpty() && command.constFirst().contains(u'='))
            command.removeFirst();
    }
    if (!command.isEmpty())
        programs << QFileInfo(command.constFirst()).fileName();
    return programs;
}

bool named(const QString &name, const QString &other, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive)
{
    return !name.isEmpty() && name.compare(other, sensitivity) == 0;
}

// How closely an entry names the window, 0 the closest. Of WM_CLASS, the
// class counts before the instance (uxterm's windows are "xterm", "UXTerm"),
// StartupWMClass before the id, and a match of letter case before one
// without; the id's last part ("mousepad" of "org.xfce.mousepad") after them.
std::optional<int> closeness(const WindowIdentity &window, const DesktopEntry &entry)
{
    QString desktopFile = window.desktopFile;
    if (desktopFile.endsWith(u".desktop"))
        desktopFile.chop(8);
    if (named(window.applicationId, entry.id, Qt::CaseSensitive))
        return 0;
    if (named(desktopFile, entry.id, Qt::CaseSensitive))
        return 1;
    const struct {
        const QString &name;
        Qt::CaseSensitivity sensitivity;
    } windowNames[] = {
        { window.windowClass, Qt::CaseSensitive },
        { window.windowClass, Qt::CaseInsensitive },
        { window.instance, Qt::CaseInsensitive },
    };
    int rank = 2;
    for (const auto &name : windowNames) {
        for (const QString *entryName : { &entry.startupWMClass, &entry.id }) {
            if (named(name.name, *entryName, name.sensitivity))
                return rank;
            ++rank;
        }
    }
    const QString lastPart = entry.id.section(u'.', -1);
    for (const QString *name : { &window.windowClass, &window.instance }) {
        if (entry.id.contains(u'.') && named(*name, lastPart))
            return rank;
        ++rank;
    }
    const QStringList programs = programsOf(entry);
    for (const QString &program : window.programs) {
        if (!program.isEmpty() && programs.contains(program))
            return rank;
    }
    return std::nullopt;
}

} // namespace

std::optional<qsizetype> WindowIdentity::matchIn(
    const QList<DesktopEntry> &entries, const std::function<bool(const DesktopEntry &)> &usable) const
{
    std::optional<qsizetype> closest;
    int closestRank = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const std::optional<int> rank = closeness(*this, entries.at(i));
        if (rank && (!closest || *rank < closestRank) && (!usable || usable(entries.at(i)))) {
            closest = i;
            closestRank = *rank;
        }
    }
    return closest;
}
