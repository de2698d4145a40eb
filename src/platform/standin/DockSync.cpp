/*
 * Moves dock settings between the desktop's dock and a property-list domain file in the
 * preferences folder, with a DockSyncRecord file that remembers what was last taken. take reads
 * the dock's mapped values and pinned apps, and writes into the domain only what differs from the
 * record, so domain edits to keys the dock left alone survive. apply compares the domain with the
 * record and pushes only the changed keys and pin-list edits to the dock, then records what the
 * dock actually holds. Both hold the folder's lock for their whole run and call the dock's recover
 * before anything else. Both return false when the lock cannot be taken, the domain does not read,
 * or a file they save cannot be written.
 */
#include "platform/standin/DockSync.h"

#include "platform/desktopdock/DesktopDock.h"
#include "platform/desktopdock/DesktopDocks.h"
#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/PlistCodec.h"
#include "platform/standin/DockSyncRecord.h"
#include "platform/standin/DockTiles.h"
#include "platform/standin/ToolFiles.h"

#include <algorithm>
#include <ostream>

namespace {

// Key of the domain's array of pinned-application tiles, which both take and apply read and
// rewrite.
const char16_t persistentApps[] = u"persistent-apps";

// Null when the key is absent, so callers can tell a missing key from any stored value.
const plist::Value *member(const plist::Dictionary &map, const std::u16string &key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The domain as the file holds it; nothing, with a line on `err`, when it does not read exactly.
std::optional<plist::Dictionary> loadDomain(const std::string &file, std::ostream &err)
{
    // A missing domain file counts as an empty domain rather than a failure, so the first take
    // creates the file from the dock's values.
    if (!ToolFiles::exists(file))
        return plist::Dictionary();
    std::string error;
    const std::optional<std::string> bytes = ToolFiles::read(file, error);
    std::optional<plist::Value> root;
    if (bytes)
        root = plist::read(*bytes, error);
    // Fails both when the bytes do not parse and when they parse to something other than a
    // dictionary; in the latter case error stays empty, hence the fallback text below.
    if (root && root->get<plist::Dictionary>())
        return std::move(*root->get<plist::Dictionary>());
    err << "Could not read the preferences of com.apple.dock: " << (error.empty() ? "no dictionary" : error) << '\n';
    return std::nullopt;
}

bool saveDomain(const std::string &file, const plist::Dictionary &domain)
{
    // Always writes the binary form, whatever form was read; false when encoding fails or the file
    // cannot be replaced.
    const std::optional<std::string> bytes = plist::binary::write(plist::Value { domain });
    return bytes && ToolFiles::replace(file, *bytes);
}

// The domain's values of the dock's current settings, key by key.
plist::Dictionary domainValuesOf(const DesktopDock &dock)
{
    // Only mappings whose fromDock yields a value get a key, so the result may lack keys the dock
    // cannot express.
    const DockValues values = dock.values();
    plist::Dictionary domain;
    for (const DockKeyMapping &mapping : dock.keyMappings()) {
        if (std::optional<plist::Value> value = mapping.fromDock(values))
            domain.insert_or_assign(plist::toUtf16(mapping.domainKey), std::move(*value));
    }
    return domain;
}

// The files whose change may change the dock's settings or which dock it is.
std::vector<std::string> watchedFiles(const DesktopDock *dock)
{
    // The settings store comes first, then the files that decide which dock is in use, then the
    // dock's own files when there is a dock; the record stamps them in this order.
    std::vector<std::string> files { DockSyncRecord::settingsStoreFile() };
    const std::vector<std::string> choice = desktopDockChoiceFiles();
    files.insert(files.end(), choice.begin(), choice.end());
    if (dock) {
        const std::vector<std::string> own = dock->stampedFiles();
        files.insert(files.end(), own.begin(), own.end());
    }
    return files;
}

} // namespace

DockSync::DockSync(std::string preferencesFolder, std::string recordFile, DesktopDock *dock, std::ostream &err)
    : m_folder(std::move(preferencesFolder))
    , m_domainFile(m_folder + "/com.apple.dock.plist")
    , m_recordFile(std::move(recordFile))
    , m_dock(dock)
    , m_err(err)
{
}

bool DockSync::take()
{
    // Held until return, so a take and an apply never interleave on the same folder; without the
    // lock nothing is read or written.
    const ToolFiles::Lock lock(m_folder);
    if (!lock)
        return false;
    DockSyncRecord record = DockSyncRecord::load(m_recordFile);
    DesktopDock *const dock = m_dock;
    // Without a dock, the record keeps only an empty identity and the stamp of the files that
    // could bring a dock, and the domain is left untouched.
    if (!dock) {
        const std::vector<std::string> files = watchedFiles(nullptr);
        record = DockSyncRecord { {}, files, DockSyncRecord::stampOf(files), {}, std::nullopt };
        return record.save(m_recordFile);
    }
    dock->recover();
    // A dock other than the recorded one starts from an empty record; with nothing taken, every
    // value the dock gives counts as changed and is written to the domain.
    if (record.dock != dock->identity())
        record = DockSyncRecord { dock->identity(), {}, {}, {}, std::nullopt };
    // Stamped before reading, so that a change made meanwhile is taken next time.
    record.files = watchedFiles(dock);
    record.stamp = DockSyncRecord::stampOf(record.files);

    std::optional<plist::Dictionary> domain = loadDomain(m_domainFile, m_err);
    if (!domain)
        return false;
    bool changed = false;
    const DockValues values = dock->values();
    for (const DockKeyMapping &mapping : dock->keyMappings()) {
        const std::u16string key = plist::toUtf16(mapping.domainKey);
        // A setting of the dock's own the domain cannot say: the key is
        // absent, so that writing it is a change whatever it says.
        if (mapping.absentFromDock && mapping.absentFromDock(values)) {
            // The domain key is dropped only when the record had taken it, that is, when it came
            // from the dock; a key the record never held is the domain's own and stays.
            if (record.taken.erase(key) > 0 && domain->erase(key) > 0)
                changed = true;
            continue;
        }
        const std::optional<plist::Value> value = mapping.fromDock(values);
        if (!value)
            continue;
        // Compared with the record, not the domain, so a domain edit survives while the dock still
        // says what was last taken. Example: taken 48, dock 48, domain 64 keeps 64 for apply; if
        // the dock moves to 56, the domain becomes 56.
        const plist::Value *before = member(record.taken, key);
        if (!before || !sameDomainValue(*before, *value)) {
            domain->insert_or_assign(key, *value);
            changed = true;
        }
        // Recorded even when unchanged, so a key new to the record is compared from the next take
        // on.
        record.taken.insert_or_assign(key, *value);
    }
    // Skipped when the dock cannot report its pins; record.pinnedUrls then keeps its last value.
    if (const std::optional<std::vector<PinnedApp>> apps = dock->pinnedApps()) {
        const std::vector<std::string> urls = DockTiles::urlsOf(*apps);
        // As with keys, only a pin list that changed since the last take replaces the domain's
        // tiles; merged leaves spacers and other non-app tiles in place.
        if (record.pinnedUrls != urls) {
            const plist::Value *tiles = member(*domain, persistentApps);
            const plist::Array *list = tiles ? tiles->get<plist::Array>() : nullptr;
            domain->insert_or_assign(persistentApps, plist::Value { DockTiles::merged(list ? *list : plist::Array(), *apps) });
            changed = true;
        }
        record.pinnedUrls = urls;
    }
    // The domain file is rewritten only when something changed; the record is saved either way and
    // carries the new stamp.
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
    DesktopDock *const dock = m_dock;
    // With no dock to write to this is success, and the record is left as it is.
    if (!dock)
        return true;
    dock->recover();
    DockSyncRecord record = DockSyncRecord::load(m_recordFile);
    // The same reset as in take; with an empty taken set, every key present in the domain counts
    // as changed.
    if (record.dock != dock->identity())
        record = DockSyncRecord { dock->identity(), {}, {}, {}, std::nullopt };
    const std::optional<plist::Dictionary> domain = loadDomain(m_domainFile, m_err);
    if (!domain)
        return false;

    // A key changed when both sides hold different values or only one side holds it. Example: the
    // domain has the key and the record does not, so it changed; neither has it, so it did not.
    const auto changedKey = [&](std::string_view name) {
        const plist::Value *now = member(*domain, plist::toUtf16(name));
        const plist::Value *taken = member(record.taken, plist::toUtf16(name));
        return now && taken ? !sameDomainValue(*now, *taken) : now != taken;
    };
    // Read once before any write, so whenAbsent computes from the dock's state as it was before
    // this apply.
    const DockValues before = dock->values();
    DockValues writes;
    std::vector<std::string> resets;
    std::vector<std::u16string> written;
    for (const DockKeyMapping &mapping : dock->keyMappings()) {
        const bool changed = changedKey(mapping.domainKey)
            || std::any_of(mapping.dependsOn.begin(), mapping.dependsOn.end(), changedKey);
        if (!changed)
            continue;
        written.push_back(plist::toUtf16(mapping.domainKey));
        const plist::Value *value = member(*domain, plist::toUtf16(mapping.domainKey));
        // A deleted key becomes the values whenAbsent gives; when there is no such rule or it
        // gives nothing, the mapping's dock keys are reset to their defaults.
        const std::optional<DockValues> absent = !value && mapping.whenAbsent ? mapping.whenAbsent(before) : std::nullopt;
        if (value)
            writes.merge(mapping.toDock(*value, *domain));
        else if (absent)
            writes.merge(DockValues(*absent));
        else
            resets.insert(resets.end(), mapping.dockKeys.begin(), mapping.dockKeys.end());
    }
    // All collected writes and resets go to the dock in one call.
    dock->write(writes, resets, m_err);

    const plist::Value *tiles = member(*domain, persistentApps);
    // A missing or non-array persistent-apps entry leaves the dock's pins alone.
    if (const plist::Array *list = tiles ? tiles->get<plist::Array>() : nullptr)
        applyPinnedApps(*dock, record, *list);
    // Flushed before reading back, so the values recorded below are the ones the store holds.
    dock->sync();

    // The keys written now hold what the dock made of them, which a clamped
    // size leaves different from the domain's; the others stay as last taken,
    // so that a change the dock made meanwhile is still taken at the next read.
    const plist::Dictionary now = domainValuesOf(*dock);
    // Only the written keys are refreshed; a key the dock no longer yields a value for is dropped
    // from the record, so its next appearance counts as a change.
    for (const std::u16string &key : written) {
        if (const plist::Value *value = member(now, key))
            record.taken.insert_or_assign(key, *value);
        else
            record.taken.erase(key);
    }
    return record.save(m_recordFile);
}

// Pushes the domain's pin list to the dock only when it differs from the last read and a read has
// happened; it updates record.pinnedUrls and leaves saving to the caller.
void DockSync::applyPinnedApps(DesktopDock &dock, DockSyncRecord &record, const plist::Array &tiles)
{
    // A list the dock cannot read is no request to unpin what it cannot see.
    const auto isNoTile = [](const plist::Value &entry) { return !DockTiles::isTile(entry); };
    // Any entry that is not a tile dictionary stops the whole pin update, and the record is left
    // unchanged.
    if (const auto others = std::count_if(tiles.begin(), tiles.end(), isNoTile)) {
        m_err << "killall: " << others << " of the " << tiles.size()
              << " entries of persistent-apps are not Dock tiles; the Dock's pinned items are left as they are\n";
        return;
    }
    const std::vector<PinnedApp> listed = DockTiles::apps(tiles);
    std::vector<PinnedApp> wanted;
    // Tiles whose apps installedApp does not resolve are dropped; wanted holds the resolved
    // entries in tile order.
    for (const PinnedApp &app : listed) {
        if (std::optional<PinnedApp> installed = dock.installedApp(app))
            wanted.push_back(std::move(*installed));
    }
    // Equal to the last read means the domain did not edit the pins.
    if (record.pinnedUrls == DockTiles::urlsOf(wanted))
        return;
    if (!record.pinnedUrls) {
        m_err << "killall: the Dock's pinned items were never read; they are left as they are\n";
        return;
    }
    // When every listed app is missing, the dock is not emptied, but the record still takes the
    // empty list below.
    if (!listed.empty() && wanted.empty()) {
        m_err << "killall: none of the " << listed.size()
              << " pinned items is installed here; the Dock's pinned items are left as they are\n";
    } else {
        if (wanted.size() < listed.size())
            m_err << "killall: " << listed.size() - wanted.size()
                  << " pinned items are not installed here; the others are pinned without them\n";
        const std::optional<std::vector<PinnedApp>> current = dock.pinnedApps();
        // When the dock cannot report its pins now, nothing is merged and the record keeps its old
        // list.
        if (!current)
            return;
        // A three-way merge of the last read list, the domain's list and the dock's current list.
        const std::vector<PinnedApp> pins = DockTiles::mergedPins(*record.pinnedUrls, wanted, *current);
        // Written only when the merged order differs from the dock's current order.
        if (DockTiles::urlsOf(pins) != DockTiles::urlsOf(*current))
            dock.setPinnedApps(pins, m_err);
    }
    // The domain's list is the one the dock was given; where the dock holds
    // another (apps it kept or placed itself), the next read takes that.
    record.pinnedUrls = DockTiles::urlsOf(wanted);
    // An empty stamp makes isCurrent false, so the next check does not treat the record as up to
    // date.
    record.stamp.clear();
}
