#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

// An application pinned in the desktop's dock.
struct PinnedApp {
    std::string desktopId; // "firefox-esr.desktop"
    std::string name; // the desktop entry's Name
    std::string url; // the desktop entry's file URL
    friend bool operator==(const PinnedApp &, const PinnedApp &) = default;
};

namespace PinnedApps {

// `items` with its applications (the items `urlOf` gives a URL for) made
// `apps`, each made by `itemOf`, so that every item keeps its neighbours
// rather than its index: kept apps stay where they are (where they moved, they
// take each other's places in the new order), other items keep theirs, and
// an added app takes the place of a removed one between the same kept
// neighbours, else follows the app before it, or leads the app after it, or
// leads the list where there was none.
template <typename Item, typename UrlOf, typename ItemOf>
std::vector<Item> slotted(
    const std::vector<Item> &items, UrlOf urlOf, const std::vector<PinnedApp> &apps, ItemOf itemOf)
{
    std::set<std::string> wanted;
    std::vector<const PinnedApp *> unique;
    for (const PinnedApp &app : apps) {
        if (wanted.insert(app.url).second)
            unique.push_back(&app);
    }
    std::set<std::string> kept;
    for (const Item &item : items) {
        if (const std::optional<std::string> url = urlOf(item); url && wanted.count(*url))
            kept.insert(*url);
    }
    // The kept apps in their new order, and the added ones in the gaps
    // between them: before the first kept one, after each.
    std::vector<const PinnedApp *> keptOrder;
    std::vector<std::vector<const PinnedApp *>> gaps(1);
    for (const PinnedApp *app : unique) {
        if (kept.count(app->url)) {
            keptOrder.push_back(app);
            gaps.emplace_back();
        } else {
            gaps.back().push_back(app);
        }
    }
    struct Place {
        const Item *item;
        const PinnedApp *app;
    };
    std::vector<Place> places;
    std::vector<std::size_t> keptPlace;
    std::vector<std::size_t> filled(gaps.size(), 0);
    std::vector<std::optional<std::size_t>> lastFilled(gaps.size());
    std::set<std::string> seen;
    for (const Item &item : items) {
        const std::optional<std::string> url = urlOf(item);
        const std::size_t gap = keptPlace.size();
        if (!url) {
            places.push_back({ &item, nullptr });
        } else if (kept.count(*url) && seen.insert(*url).second) {
            keptPlace.push_back(places.size());
            places.push_back({ nullptr, keptOrder[gap] });
        } else if (filled[gap] < gaps[gap].size()) {
            lastFilled[gap] = places.size();
            places.push_back({ nullptr, gaps[gap][filled[gap]++] });
        }
    }
    // The added apps no removed one made room for, the last gap first so
    // that the places of the earlier ones hold.
    for (std::size_t gap = gaps.size(); gap-- > 0;) {
        std::size_t at = lastFilled[gap] ? *lastFilled[gap] + 1
            : gap > 0                    ? keptPlace[gap - 1] + 1
            : keptPlace.empty()          ? 0
                                         : keptPlace.front();
        for (std::size_t next = filled[gap]; next < gaps[gap].size(); ++next)
            places.insert(places.begin() + std::ptrdiff_t(at++), Place { nullptr, gaps[gap][next] });
    }
    std::vector<Item> result;
    for (const Place &place : places)
        result.push_back(place.item ? *place.item : itemOf(*place.app));
    return result;
}

} // namespace PinnedApps
