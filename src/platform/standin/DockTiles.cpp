/*
 * Converts between the domain's persistent-apps tile dictionaries and PinnedApp lists, and merges
 * pin lists. appOf reads an app from a tile's tile-data and file-data, tile builds the reverse,
 * and merged writes apps back over the app tiles of an existing array. mergedPins reconciles the
 * last read list, the domain's list and the dock's current list, telling apps apart by URL.
 */
#include "platform/standin/DockTiles.h"

#include <algorithm>
#include <set>

namespace {

const plist::Dictionary *dictionary(const plist::Dictionary &map, const char16_t *key)
{
    const plist::Value *value = plist::member(map, key);
    return value ? value->get<plist::Dictionary>() : nullptr;
}

// An app tile needs a dictionary whose tile-data holds a file-data dictionary and a non-empty URL;
// anything else, spacers included, yields nothing.
std::optional<PinnedApp> appOf(const plist::Value &tile)
{
    const plist::Dictionary *map = tile.get<plist::Dictionary>();
    const plist::Dictionary *data = map ? dictionary(*map, u"tile-data") : nullptr;
    const plist::Dictionary *file = data ? dictionary(*data, u"file-data") : nullptr;
    if (!file)
        return std::nullopt;
    PinnedApp app { plist::textMember(*data, u"bundle-identifier"), plist::textMember(*data, u"file-label"),
                   plist::textMember(*file, u"_CFURLString") };
    if (app.url.empty())
        return std::nullopt;
    return app;
}

} // namespace

namespace DockTiles {

plist::Value tile(const PinnedApp &app)
{
    const plist::Dictionary file {
        { u"_CFURLString", plist::Value { plist::toUtf16(app.url) } },
        { u"_CFURLStringType", plist::Value { std::int64_t(15) } },
    };
    const plist::Dictionary data {
        { u"bundle-identifier", plist::Value { plist::toUtf16(app.desktopId) } },
        { u"file-data", plist::Value { file } },
        { u"file-label", plist::Value { plist::toUtf16(app.name) } },
    };
    return plist::Value { plist::Dictionary {
        { u"tile-data", plist::Value { data } },
        { u"tile-type", plist::Value { plist::String(u"file-tile") } },
    } };
}

bool isTile(const plist::Value &value)
{
    const plist::Dictionary *map = value.get<plist::Dictionary>();
    if (!map)
        return false;
    const auto type = map->find(u"tile-type");
    // Either marker is enough, so a spacer with only a tile-type counts as a tile even though
    // appOf gives it no app.
    return (type != map->end() && type->second.get<plist::String>()) || dictionary(*map, u"tile-data");
}

std::vector<PinnedApp> apps(const plist::Array &tiles)
{
    std::vector<PinnedApp> list;
    for (const plist::Value &element : tiles) {
        if (std::optional<PinnedApp> app = appOf(element))
            list.push_back(std::move(*app));
    }
    return list;
}

plist::Array merged(const plist::Array &tiles, const std::vector<PinnedApp> &apps)
{
    plist::Array result;
    auto next = apps.begin();
    // Example: tiles [app, spacer, app] with apps [X, Y, Z] give [X, spacer, Y, Z]; with apps [X]
    // alone they give [X, spacer], and the surplus app tile is dropped.
    for (const plist::Value &element : tiles) {
        if (!appOf(element))
            result.push_back(element);
        else if (next != apps.end())
            result.push_back(tile(*next++));
    }
    for (; next != apps.end(); ++next)
        result.push_back(tile(*next));
    return result;
}

namespace {

// The apps of `list` whose URL is in `urls`, in order.
std::vector<std::string> urlsIn(const std::vector<std::string> &list, const std::set<std::string> &urls)
{
    std::vector<std::string> result;
    // Keeps the order of list; used to compare the relative order of the apps two lists share.
    std::copy_if(list.begin(), list.end(), std::back_inserter(result), [&](const std::string &url) { return urls.count(url); });
    return result;
}

// `list` with each of `extra` placed after the one it follows in `order`
// (or first when none of those is in `list`).
std::vector<PinnedApp> withPlaced(std::vector<PinnedApp> list, const std::vector<PinnedApp> &order, const std::set<std::string> &extra)
{
    // Each extra goes after its nearest predecessor in order that is already in list; earlier
    // extras are inserted first, so a run of new apps stays together and in order.
    for (auto it = order.begin(); it != order.end(); ++it) {
        if (!extra.count(it->url))
            continue;
        auto at = list.begin();
        for (auto before = std::make_reverse_iterator(it); before != order.rend(); ++before) {
            const auto found = std::find_if(list.begin(), list.end(), [&](const PinnedApp &app) { return app.url == before->url; });
            if (found != list.end()) {
                at = found + 1;
                break;
            }
        }
        list.insert(at, *it);
    }
    return list;
}

} // namespace

std::vector<std::string> urlsOf(const std::vector<PinnedApp> &apps)
{
    std::vector<std::string> urls;
    for (const PinnedApp &app : apps)
        urls.push_back(app.url);
    return urls;
}

std::vector<PinnedApp> mergedPins(
    const std::vector<std::string> &read, const std::vector<PinnedApp> &wanted, const std::vector<PinnedApp> &current)
{
    const std::set<std::string> wasRead(read.begin(), read.end());
    const std::vector<std::string> wantedUrls = urlsOf(wanted);
    const std::set<std::string> isWanted(wantedUrls.begin(), wantedUrls.end());
    const std::vector<std::string> currentUrls = urlsOf(current);
    const std::set<std::string> isCurrent(currentUrls.begin(), currentUrls.end());
    std::set<std::string> both;
    for (const std::string &url : read) {
        if (isWanted.count(url))
            both.insert(url);
    }
    // The domain moved apps when those it kept from the read list stand in another order.
    const bool moved = urlsIn(read, both) != urlsIn(wantedUrls, both);
    // Apps in one list's order, and those new on the other side after their neighbours there.
    const auto combined = [](const std::vector<PinnedApp> &ordered, auto stays, const std::vector<PinnedApp> &others, auto joins) {
        std::vector<PinnedApp> result;
        std::copy_if(ordered.begin(), ordered.end(), std::back_inserter(result), [&](const PinnedApp &app) { return stays(app.url); });
        std::set<std::string> extra;
        for (const PinnedApp &app : others) {
            if (joins(app.url))
                extra.insert(app.url);
        }
        return withPlaced(std::move(result), others, extra);
    };
    if (moved) {
        // The domain's order, without what the dock dropped since the read.
        return combined(wanted, [&](const std::string &url) { return isCurrent.count(url) || !wasRead.count(url); }, current,
            [&](const std::string &url) { return !wasRead.count(url) && !isWanted.count(url); });
    }
    // The dock's order, without what the domain dropped since the read.
    return combined(current, [&](const std::string &url) { return isWanted.count(url) || !wasRead.count(url); }, wanted,
        [&](const std::string &url) { return !wasRead.count(url) && !isCurrent.count(url); });
}

} // namespace DockTiles
