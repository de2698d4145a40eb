/*
 * Maps symbol names to freedesktop theme icon names through one fixed table, appending "-symbolic"
 * to pick the monochrome variant. Lookup is a linear scan that returns the first matching entry.
 * Several symbols share one icon name, for example "star", "star.fill" and "sparkles" all map to
 * "starred". An unknown name yields an empty name and a null icon. icon() makes sure the icon
 * theme is loaded before it asks QIcon.
 */
#include "platform/Symbols.h"

#include "platform/IconTheme.h"

#include <QList>
#include <QPair>

namespace {

using Entry = QPair<const char *, const char *>;

// Symbol name -> freedesktop icon name; the monochrome "-symbolic" variant is used.
const QList<Entry> &table()
{
    // Built once on the first call. The entries are Latin-1 literals, and their order only affects
    // the order in which names() lists them.
    static const QList<Entry> entries{
        {"folder", "folder"},
        {"folder.fill", "folder"},
        {"trash", "user-trash"},
        {"trash.fill", "user-trash-full"},
        {"gearshape", "preferences-system"},
        {"gearshape.fill", "preferences-system"},
        {"globe", "web-browser"},
        {"app", "application-x-executable"},
        {"doc", "text-x-generic"},
        {"clock", "preferences-system-time"},
        {"bell", "preferences-system-notifications"},
        {"magnifyingglass", "system-search"},
        {"xmark", "window-close"},
        {"checkmark", "object-select"},
        {"plus", "list-add"},
        {"minus", "list-remove"},
        {"chevron.down", "pan-down"},
        {"chevron.up", "pan-up"},
        {"chevron.right", "pan-end"},
        {"chevron.left", "pan-start"},
        {"checkmark.circle.fill", "emblem-default"},
        {"xmark.circle.fill", "process-stop"},
        {"arrow.left.circle.fill", "go-previous"},
        {"arrow.right.circle.fill", "go-next"},
        {"wand.and.stars", "star-new"},
        {"arrow.up.and.down", "object-flip-vertical"},
        {"sparkles", "starred"},
        {"circle", "radio"},
        {"square", "checkbox"},
        {"textformat.size.smaller", "zoom-out"},
        {"textformat.size", "font-x-generic"},
        {"textformat.size.larger", "zoom-in"},
        {"number", "input-dialpad"},
        {"arrow.clockwise", "view-refresh"},
        {"square.and.arrow.up", "document-send"},
        {"square.and.arrow.down", "document-save"},
        {"house", "user-home"},
        {"star", "starred"},
        {"star.fill", "starred"},
        {"heart", "emblem-favorite"},
        {"music.note", "audio-x-generic"},
        {"photo", "image-x-generic"},
        {"desktopcomputer", "computer"},
        {"paintbrush", "applications-graphics"},
        {"hand.tap", "input-touchpad"},
        {"list.bullet.rectangle", "view-list-bullet"},
        {"sparkles.rectangle.stack", "view-dual"},
        {"person.3", "system-users"},
        {"plus.circle.fill", "list-add"},
        {"rectangle.grid.1x2.fill", "view-grid"},
        {"arrow.counterclockwise.circle.fill", "edit-undo"},
        {"dock.rectangle", "view-app-grid"},
        {"paperplane", "mail-send"},
        {"bubble.left.and.bubble.right", "chat-message-new"},
        {"link", "insert-link"},
        {"envelope", "mail-unread"},
        {"info.circle", "dialog-information"},
        {"exclamationmark.triangle", "dialog-warning"},
        {"arrow.down.doc.fill", "document-save"},
        {"doc.text", "x-office-document"},
        {"arrow.down.circle.fill", "go-down"},
        {"face.smiling", "face-smile"},
        {"rectangle.3.offgrid", "view-grid"},
        {"lock.circle", "system-lock-screen"},
        {"power", "system-shutdown"},
        {"minus.circle", "list-remove"},
        {"dock.arrow.down.rectangle", "go-bottom"},
    };
    return entries;
}

} // namespace

namespace Symbols {

QString themeIconName(const QString &symbolName)
{
    // Each entry is compared as a QLatin1String, so no QString is built per entry. For example,
    // "trash.fill" yields "user-trash-full-symbolic".
    for (const Entry &entry : table()) {
        if (symbolName == QLatin1String(entry.first))
            return QString::fromLatin1(entry.second) + QStringLiteral("-symbolic");
    }
    // An unknown symbol gives an empty string, which icon() turns into a null QIcon.
    return {};
}

QIcon icon(const QString &symbolName)
{
    // Runs before every lookup, so QIcon::fromTheme() sees whatever IconTheme sets up.
    IconTheme::ensureLoaded();
    const QString name = themeIconName(symbolName);
    // A symbol missing from the table gets a null QIcon and no fallback icon.
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

QStringList names()
{
    QStringList result;
    // One name per table row, in table order.
    for (const Entry &entry : table())
        result << QString::fromLatin1(entry.first);
    return result;
}

} // namespace Symbols
