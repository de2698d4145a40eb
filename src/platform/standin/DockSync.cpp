#include "platform/standin/DockSync.h"

#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/PlistCodec.h"
#include "platform/standin/DockSyncRecord.h"
#include "platform/standin/DockTiles.h"
#include "platform/standin/GSettingsDock.h"
#include "platform/standin/ToolFiles.h"

#include <algorithm>
#include <ostream>

namespace {

const char16_t persistentApps[] = u"persistent-apps";

std::vector<std::string> urlsOf(const std::vector<PinnedApp> &apps)
{
    std::vector<std::string> urls;
    for (const PinnedApp &app : apps)
        urls.push_back(app.url);
    return urls;
}

const plist::Value *member(const plist::Dictionary &map, const std::u16string &key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The domain as the file holds it; nothing, with a line on `err`, when it does not read exactly.
std::optional<plist::Dictionary> loadDomain(const std::string &file, std::ostream &err)
{
    if (!ToolFiles::exists(file))
        return plist::Dictionary();
    std::string error;
    const std::optional<std::string> bytes = ToolFiles::read(file, error);
    std::optional<plist::Value> root;
    if (bytes)
        root = plist::read(*bytes, error);
    if (root && root->get<plist::Dictionary>())
        return std::move(*root->get<plist::Dictionary>());
    err << "Could not read the preferences of com.apple.dock: " << (error.empty() ? "no dictionary" : error) << '\n';
    return std::nullopt;
}

bool saveDomain(const std::string &file, const plist::Dictionary &domain)
{
    const std::optional<std::string> bytes = plist::binary::write(plist::Value { domain });
    return bytes && ToolFiles::replace(file, *bytes);
}

// The domain's values of the dock's current settings, key by key.
plist::Dictionary domainValuesOf(const GSettingsDock &dock)
{
    const DockValues values = dock.values();
    plist::Dictionary domain;
    for (const DockKeyMapping &mapping : dockKeyMappings(dock.kind())) {
        if (std::optional<plist::Value> value = mapping.fromDock(values))
            domain.insert_or_assign(plist::toUtf16(mapping.domainKey), std::move(*value));
    }
    return domain;
}

} // namespace

DockSync::DockSync(
    std::string preferencesFolder, std::string recordFile, const DesktopSession &session, std::ostream &err)
    : m_folder(std::move(preferencesFolder))
    , m_domainFile(m_folder + "/com.apple.dock.plist")
    , m_recordFile(std::move(recordFile))
    , m_session(session)
    , m_err(err)
{
}

bool DockSync::take()
{
    const ToolFiles::Lock lock(m_folder);
    if (!lock)
        return false;
    DockSyncRecord record = DockSyncRecord::load(m_recordFile);
    const std::unique_ptr<GSettingsDock> dock = GSettingsDock::detect(m_session);
    if (!dock) {
        record = DockSyncRecord { {}, DockSyncRecord::currentStamp({}), {}, std::nullopt };
        return record.save(m_recordFile);
    }
    if (record.dock != dock->identity())
        record = DockSyncRecord { dock->identity(), {}, {}, std::nullopt };
    // Stamped before reading, so that a change made meanwhile is taken next time.
    record.stamp = DockSyncRecord::currentStamp(record.dock);

    std::optional<plist::Dictionary> domain = loadDomain(m_domainFile, m_err);
    if (!domain)
        return false;
    bool changed = false;
    for (auto &[key, value] : domainValuesOf(*dock)) {
        const plist::Value *before = member(record.taken, key);
        if (!before || !sameDomainValue(*before, value)) {
            domain->insert_or_assign(key, value);
            changed = true;
        }
        record.taken.insert_or_assign(key, value);
    }
    if (const std::optional<std::vector<PinnedApp>> apps = dock->pinnedApps()) {
        const std::vector<std::string> urls = urlsOf(*apps);
        if (record.pinnedUrls != urls) {
            const plist::Value *tiles = member(*domain, persistentApps);
            const plist::Array *list = tiles ? tiles->get<plist::Array>() : nullptr;
            domain->insert_or_assign(persistentApps, plist::Value { DockTiles::merged(list ? *list : plist::Array(), *apps) });
            changed = true;
        }
        record.pinnedUrls = urls;
    }
    if (changed && !saveDomain(m_domainFile, *domain)) {
        m_err << "Could not write domain com.apple.dock; exiting\n";
        return false;
    }
    return record.save(m_recordFile);
}

bool DockSync::apply()
{
    const ToolFiles::Lock lock(m_folder);
    if (!lock)
        return false;
    const std::unique_ptr<GSettingsDock> dock = GSettingsDock::detect(m_session);
    if (!dock)
        return true;
    DockSyncRecord record = DockSyncRecord::load(m_recordFile);
    if (record.dock != dock->identity())
        record = DockSyncRecord { dock->identity(), {}, {}, std::nullopt };
    const std::optional<plist::Dictionary> domain = loadDomain(m_domainFile, m_err);
    if (!domain)
        return false;

    const auto changedKey = [&](const std::string &name) {
        const plist::Value *now = member(*domain, plist::toUtf16(name));
        const plist::Value *taken = member(record.taken, plist::toUtf16(name));
        return now && taken ? !sameDomainValue(*now, *taken) : now != taken;
    };
    DockValues writes;
    std::vector<std::string> resets;
    std::vector<std::u16string> written;
    for (const DockKeyMapping &mapping : dockKeyMappings(dock->kind())) {
        const bool changed = changedKey(mapping.domainKey)
            || std::any_of(mapping.dependsOn.begin(), mapping.dependsOn.end(), changedKey);
        if (!changed)
            continue;
        written.push_back(plist::toUtf16(mapping.domainKey));
        if (const plist::Value *value = member(*domain, plist::toUtf16(mapping.domainKey)))
            writes.merge(mapping.toDock(*value, *domain));
        else
            resets.insert(resets.end(), mapping.dockKeys.begin(), mapping.dockKeys.end());
    }
    dock->write(writes, resets, m_err);

    const plist::Value *tiles = member(*domain, persistentApps);
    const plist::Array *list = tiles ? tiles->get<plist::Array>() : nullptr;
    const std::vector<PinnedApp> apps = DockTiles::apps(list ? *list : plist::Array());
    bool pinned = false;
    if (list && record.pinnedUrls != urlsOf(apps)) {
        const std::optional<std::vector<PinnedApp>> current = dock->pinnedApps();
        if (!record.pinnedUrls)
            m_err << "killall: the Dock's pinned items were never read; they are left as they are\n";
        else if (!current || urlsOf(*current) != *record.pinnedUrls)
            m_err << "killall: the Dock's pinned items changed since they were read; they are left as they are\n";
        else
            pinned = dock->setPinnedApps(apps, m_err);
    }
    GSettingsDock::sync();

    // The keys written now hold what the dock made of them, which a clamped
    // size leaves different from the domain's; the others stay as last taken,
    // so that a change the dock made meanwhile is still taken at the next read.
    const plist::Dictionary now = domainValuesOf(*dock);
    for (const std::u16string &key : written) {
        if (const plist::Value *value = member(now, key))
            record.taken.insert_or_assign(key, *value);
        else
            record.taken.erase(key);
    }
    if (const std::optional<std::vector<PinnedApp>> current = pinned ? dock->pinnedApps() : std::nullopt)
        record.pinnedUrls = urlsOf(*current);
    return record.save(m_recordFile);
}
