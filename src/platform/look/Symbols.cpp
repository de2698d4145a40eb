/*
 * Maps the program's symbol names to drawable icons through one fixed table. Each name points
 * either at a freedesktop icon name, drawn from the theme in its monochrome -symbolic form, or at
 * an SVG in the program's Qt resources. sourceOf finds a name's entry, isResource tells the two
 * kinds apart, and themeIconNameOf turns a theme name into its symbolic one. icon, themeIconName
 * and names are built on those three. Theme lookups go through IconTheme::ensureLoaded, so the
 * search paths are set before the first one.
 */
#include "platform/look/Symbols.h"

#include "platform/look/IconTheme.h"

#include <QList>
#include <QPair>

namespace {

using Entry = QPair<const char *, const char *>;

// Symbol name -> freedesktop icon name; the monochrome "-symbolic" variant is
// used. Symbols the icon theme lacks are drawn for the program (":/symbols/").
const QList<Entry> &symbols()
{
    // Built on first use and kept for the program's life; the strings are literals, so the pairs
    // hold pointers with static storage. Several symbols may share one icon name, as folder and
    // folder.fill both give folder. Order matters twice: names() returns the table as it stands,
    // and if a symbol were listed twice, sourceOf would take the first entry.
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
        {"arrow.left.circle.fill", ":/symbols/arrow.left.circle.fill.svg"},
        {"arrow.right.circle.fill", ":/symbols/arrow.right.circle.fill.svg"},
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
        {"arrow.down.circle.fill", ":/symbols/arrow.down.circle.fill.svg"},
        {"face.smiling", "face-smile"},
        {"rectangle.3.offgrid", "view-paged"},
        {"heart.fill", "emblem-favorite"},
        {"square.and.pencil", "document-edit"},
        {"megaphone.fill", "audio-volume-high"},
        {"person.fill", "avatar-default"},
        {"hand.wave.fill", "face-smile-big"},
        {"arrow.up.circle.fill", ":/symbols/arrow.up.circle.fill.svg"},
        {"arrow.up.left.circle.fill", ":/symbols/arrow.up.left.circle.fill.svg"},
        {"arrow.up.right.circle.fill", ":/symbols/arrow.up.right.circle.fill.svg"},
        {"arrow.down.left.circle.fill", ":/symbols/arrow.down.left.circle.fill.svg"},
        {"arrow.down.right.circle.fill", ":/symbols/arrow.down.right.circle.fill.svg"},
        {"align.horizontal.left", "format-justify-left"},
        {"align.horizontal.center", "format-justify-center"},
        {"align.horizontal.right", "format-justify-right"},
        {"nosign", "action-unavailable"},
        {"command", ":/symbols/command.svg"},
        {"option", ":/symbols/option.svg"},
        {"control", ":/symbols/control.svg"},
        {"square.grid.3x3", "view-app-grid"},
        {"slider.horizontal.3", ":/symbols/slider.horizontal.3.svg"},
        {"square.stack.3d.up", ":/symbols/square.stack.3d.up.svg"},
        {"rectangle.3.group", ":/symbols/rectangle.3.group.svg"},
        {"arrow.up.left.and.arrow.down.right", "view-fullscreen"},
        {"arrow.down.right.and.arrow.up.left", "view-restore"},
        {"arrow.up", ":/symbols/arrow.up.svg"},
        {"arrow.down", ":/symbols/arrow.down.svg"},
        {"arrow.2.squarepath", "media-playlist-repeat"},
        {"goforward", "object-rotate-right"},
        {"drop", ":/symbols/drop.svg"},
        {"circle.lefthalf.fill", ":/symbols/circle.lefthalf.fill.svg"},
        {"circle.dotted", ":/symbols/circle.dotted.svg"},
        {"text.bubble", "user-available"},
        {"textformat", "preferences-desktop-font"},
        {"bold", "format-text-bold"},
        {"character.book.closed", "accessories-dictionary"},
        {"textformat.alt", "format-text-rich"},
        {"textformat.abc", "format-text-plaintext"},
        {"capsule", ":/symbols/capsule.svg"},
        {"circle.fill", "media-record"},
        {"archivebox", "package-x-generic"},
        {"cube.box", "application-x-appliance"},
        {"externaldrive", "drive-removable-media"},
        {"externaldrive.fill", "drive-harddisk-system"},
        {"smiley", "face-smile"},
        {"smiley.fill", "face-smile-big"},
        {"sun.max.fill", "weather-clear"},
        {"moon.fill", "weather-clear-night"},
        {"leaf.fill", "emoji-nature"},
        {"drop.fill", ":/symbols/drop.fill.svg"},
        {"sunrise.fill", "daytime-sunrise"},
        {"flame.fill", ":/symbols/flame.fill.svg"},
        {"bolt.fill", "thunderbolt"},
        {"hammer.fill", "applications-engineering"},
        {"checkmark.circle", "emblem-ok"},
        {"square.grid.2x2", "view-app-grid"},
        {"bell.badge", "preferences-system-notifications"},
        {"minus.circle.fill", "list-remove"},
        {"line.horizontal.3", "open-menu"},
        {"pencil", "document-edit"},
        {"app.dashed", "application-x-addon"},
        {"rectangle.portrait.arrowtriangle.2.outward", "object-flip-horizontal"},
        {"lock.circle", "system-lock-screen"},
        {"power", "system-shutdown"},
        {"minus.circle", "list-remove"},
        {"dock.arrow.down.rectangle", "go-bottom"},
    };
    return entries;
}

// The table's right-hand side for a symbol: an icon name or a resource path.
QString sourceOf(const QString &symbolName)
{
    // A linear scan comparing each entry's Latin-1 name with the request, exact and
    // case-sensitive. An unknown name gives an empty string, which every caller below turns into a
    // null icon or an empty name.
    for (const Entry &entry : symbols()) {
        if (symbolName == QLatin1String(entry.first))
            return QString::fromLatin1(entry.second);
    }
    return {};
}

// Qt resource paths begin with ':', e.g. :/symbols/drop.svg, and no theme name in the table does.
bool isResource(const QString &source)
{
    return source.startsWith(QLatin1Char(':'));
}

// Example: trash maps to user-trash and yields user-trash-symbolic. A resource entry such as
// :/symbols/capsule.svg, or the empty source of an unknown symbol, yields an empty name instead of
// an unusable theme name.
QString themeIconNameOf(const QString &source)
{
    return source.isEmpty() || isResource(source) ? QString() : source + QStringLiteral("-symbolic");
}

} // namespace

namespace Symbols {

// This is empty for symbols drawn from resources as well as for unknown ones, so an empty result
// does not mean the symbol is missing.
QString themeIconName(const QString &symbolName)
{
    return themeIconNameOf(sourceOf(symbolName));
}

// Resource entries are loaded directly and never touch the icon theme. Everything else goes
// through the theme under the symbolic name.
QIcon icon(const QString &symbolName)
{
    const QString source = sourceOf(symbolName);
    if (isResource(source))
        return QIcon(source);
    // This is needed before QIcon::fromTheme, so that the XDG folders and default theme are in
    // place.
    IconTheme::ensureLoaded();
    const QString name = themeIconNameOf(source);
    // Resource entries have already returned above, so an empty name here means the symbol is
    // unknown, which gives the null icon the header promises.
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

QStringList names()
{
    // One name per table row, in table order, resource-backed symbols included.
    QStringList result;
    for (const Entry &entry : symbols())
        result << QString::fromLatin1(entry.first);
    return result;
}

} // namespace Symbols
