#include "platform/standin/DockTiles.h"

namespace {

const plist::Dictionary *dictionary(const plist::Dictionary &map, const char16_t *key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get<plist::Dictionary>();
}

std::string text(const plist::Dictionary &map, const char16_t *key)
{
    const auto it = map.find(key);
    const plist::String *value = it == map.end() ? nullptr : it->second.get<plist::String>();
    return value ? plist::toUtf8(*value) : std::string();
}

std::optional<PinnedApp> appOf(const plist::Value &tile)
{
    const plist::Dictionary *map = tile.get<plist::Dictionary>();
    const plist::Dictionary *data = map ? dictionary(*map, u"tile-data") : nullptr;
    const plist::Dictionary *file = data ? dictionary(*data, u"file-data") : nullptr;
    if (!file)
        return std::nullopt;
    PinnedApp app { text(*data, u"bundle-identifier"), text(*data, u"file-label"), text(*file, u"_CFURLString") };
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

} // namespace DockTiles
