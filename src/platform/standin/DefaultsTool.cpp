/*
 * Carries out read, write and delete for the one domain in dockDomain against a single
 * property-list file in the preferences folder, reporting through two streams and an exit status
 * of 0 or 1. run checks the domain and hands the remaining arguments to read, write, remove or
 * removeDomain. Write and delete take the folder's lock, load the whole dictionary, change one key
 * and save it back in binary form, so a file that cannot be loaded is left as it is. Command-line
 * text becomes property-list values through updatedValue and typedValue, which choose the type
 * from a leading flag such as -int or -array.
 */
#include "platform/standin/DefaultsTool.h"

#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/PlistCodec.h"
#include "platform/standin/OldStylePropertyList.h"
#include "platform/standin/ToolFiles.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace {

// The only domain accepted; the file name and every message are built from it.
const std::string dockDomain = "com.apple.dock";

// A command-line value: an old-style property list where it is one, else the text itself.
plist::Value literal(const std::string &text)
{
    // Text the old-style parser rejects is kept as a plain string, so such a value is still
    // written, just untyped.
    return OldStylePropertyList::parse(text).value_or(plist::Value { plist::toUtf16(text) });
}

// Case is ignored, so "YES", "True" and "1" all give true; any other word gives nothing, which
// typedValue reports as an error.
std::optional<bool> boolean(const std::string &text)
{
    const std::string word = plist::lowerAscii(text);
    if (word == "true" || word == "yes" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "0")
        return false;
    return std::nullopt;
}

// The whole text as a number, an optional plus sign allowed; nothing otherwise.
template <typename Number>
std::optional<Number> number(std::string_view text)
{
    // Only a leading plus is dropped here, since from_chars itself rejects it. Example: "+12"
    // becomes "12" and gives 12, while "12x" stops early and a lone "+" leaves empty text, and
    // both of these give nothing.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    Number value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "2024-01-31 12:00:00 +0000" as `read` prints dates, or "2024-01-31T12:00:00Z".
std::optional<plist::Date> date(const std::string &text)
{
    // Both shapes fix every position: 0 to 9 hold the day, 11 to 18 the time, 20 the sign, and 21
    // to 24 the offset's hours and minutes.
    const bool printed = plist::matchesPattern(text, "dddd-dd-dd dd:dd:dd +dddd")
        || plist::matchesPattern(text, "dddd-dd-dd dd:dd:dd -dddd");
    if (!printed)
        return plist::dateFromIso(text);
    // The printed form is rebuilt as ISO text in UTC and then shifted by its offset. Example:
    // +0130 is 1 * 3600 + 30 * 60 = 5400 seconds, which are subtracted; with -0130 they are added.
    std::optional<plist::Date> date = plist::dateFromIso(text.substr(0, 10) + 'T' + text.substr(11, 8) + 'Z');
    const int offset = std::stoi(text.substr(21, 2)) * 3600 + std::stoi(text.substr(23, 2)) * 60;
    if (date)
        date->seconds -= text[20] == '-' ? -offset : offset;
    return date;
}

std::string quote(const std::string &text)
{
    return '"' + text + '"';
}

} // namespace

// m_file is fixed here as the folder, a slash, the domain name and ".plist".
DefaultsTool::DefaultsTool(
    std::string preferencesFolder, std::ostream &out, std::ostream &err, std::function<void()> beforeRead)
    : m_folder(std::move(preferencesFolder))
    , m_file(m_folder + '/' + dockDomain + ".plist")
    , m_out(out)
    , m_err(err)
    , m_beforeRead(std::move(beforeRead))
{
}

int DefaultsTool::run(const Arguments &arguments)
{
    // A command and a domain are both needed; the command's own arguments start at index 2.
    if (arguments.size() < 2)
        return usage();
    const std::string &command = arguments[0];
    // Domains name preference files, and those are found whatever the case of their names.
    if (plist::lowerAscii(arguments[1]) != dockDomain)
        return fail("Domain " + arguments[1] + " does not exist");
    const Arguments rest(arguments.begin() + 2, arguments.end());
    if (command == "read")
        return read(rest);
    if (command == "write")
        return write(rest);
    // delete with no key removes the whole file; with a key it removes only that key.
    if (command == "delete")
        return rest.empty() ? removeDomain() : remove(rest);
    return usage();
}

int DefaultsTool::read(const Arguments &arguments)
{
    if (arguments.size() > 1)
        return usage();
    // The hook runs before the existence check, so a file it creates is found by this read.
    if (m_beforeRead)
        m_beforeRead();
    if (!ToolFiles::exists(m_file))
        return fail("Domain " + dockDomain + " does not exist");
    std::string error;
    const std::optional<plist::Dictionary> domain = load(error);
    if (!domain)
        return fail("Could not read the preferences of " + dockDomain + ": " + error);
    // Without a key the whole dictionary is printed as one old-style property list.
    if (arguments.empty()) {
        m_out << OldStylePropertyList::format(plist::Value { *domain }) << '\n';
        return 0;
    }
    const auto it = domain->find(plist::toUtf16(arguments[0]));
    if (it == domain->end())
        return fail("The domain/default pair of (" + dockDomain + ", " + arguments[0] + ") does not exist");
    m_out << OldStylePropertyList::format(it->second) << '\n';
    return 0;
}

int DefaultsTool::write(const Arguments &arguments)
{
    if (arguments.size() < 2)
        return usage();
    const std::string &key = arguments[0];
    const Arguments valueArguments(arguments.begin() + 1, arguments.end());
    std::string error;
    // Others may write the same file at the same moment: the whole read,
    // change and save is one step under the folder's lock.
    const ToolFiles::Lock lock(m_folder);
    // When the lock is not taken the write stops before anything is read.
    if (!lock)
        return fail("Could not write domain " + dockDomain + "; exiting");
    // An unreadable file ends the write here, so it is never replaced by a dictionary holding only
    // the new key.
    std::optional<plist::Dictionary> domain = load(error);
    if (!domain)
        return fail("Could not read the preferences of " + dockDomain + " (" + error + "); nothing was written");
    const plist::String name = plist::toUtf16(key);
    const auto current = domain->find(name);
    // An absent key is passed on as nothing, so -array-add and -dict-add start from an empty
    // container.
    const std::optional<plist::Value> value = updatedValue(
        current == domain->end() ? std::nullopt : std::optional(current->second), key, valueArguments, error);
    if (!value)
        return fail(error);
    // An existing key is replaced; every other key is saved exactly as it was loaded.
    domain->insert_or_assign(name, *value);
    return save(*domain) ? 0 : fail("Could not write domain " + dockDomain + "; exiting");
}

// The value `arguments` give the key, which holds `current` now.
std::optional<plist::Value> DefaultsTool::updatedValue(const std::optional<plist::Value> &current,
    const std::string &key, const Arguments &arguments, std::string &error) const
{
    // write makes sure at least one argument is left, the flag or a lone value, so arguments[0]
    // exists.
    const std::string &flag = arguments[0];
    const Arguments values(arguments.begin() + 1, arguments.end());
    // Elements go after the existing ones. With no elements an existing array stays as it is, and
    // an absent key becomes an empty array.
    if (flag == "-array-add") {
        if (current && !current->get<plist::Array>()) {
            error = "Value for key " + key + " is not an array; cannot append. Leaving defaults unchanged.";
            return std::nullopt;
        }
        plist::Value list = current.value_or(plist::Value { plist::Array() });
        for (const std::string &element : values)
            list.get<plist::Array>()->push_back(literal(element));
        return list;
    }
    if (flag == "-dict-add") {
        if (current && !current->get<plist::Dictionary>()) {
            error = "Value for key " + key + " is not a dictionary; cannot add to it. Leaving defaults unchanged.";
            return std::nullopt;
        }
        // typedValue parses the pairs after the flag, and a new value replaces the old one of the
        // same name. Example: {a = x} with -dict-add a y b z becomes {a = y; b = z}.
        const std::optional<plist::Value> added = typedValue(arguments, error);
        if (!added)
            return std::nullopt;
        plist::Value map = current.value_or(plist::Value { plist::Dictionary() });
        for (const auto &[name, item] : *added->get<plist::Dictionary>())
            map.get<plist::Dictionary>()->insert_or_assign(name, item);
        return map;
    }
    return typedValue(arguments, error);
}

std::optional<plist::Value> DefaultsTool::typedValue(const Arguments &arguments, std::string &error) const
{
    const std::string &flag = arguments[0];
    const Arguments values(arguments.begin() + 1, arguments.end());
    if (flag == "-array") {
        plist::Array list;
        for (const std::string &element : values)
            list.push_back(literal(element));
        return plist::Value { std::move(list) };
    }
    // -dict-add arrives here from updatedValue. An odd count means the last key has no value, and
    // values.back() exists because zero is even.
    if (flag == "-dict" || flag == "-dict-add") {
        if (values.size() % 2 != 0) {
            error = flag + " needs a value after every key; the key " + quote(values.back()) + " has none";
            return std::nullopt;
        }
        plist::Dictionary map;
        // A key given twice keeps its later value.
        for (std::size_t i = 0; i < values.size(); i += 2)
            map.insert_or_assign(plist::toUtf16(values[i]), literal(values[i + 1]));
        return plist::Value { std::move(map) };
    }
    // Anything without a leading dash is one plain value, parsed as literal text.
    if (!flag.starts_with('-')) {
        if (arguments.size() == 1)
            return literal(flag);
        error = "One value only, or a type such as -array before several";
        return std::nullopt;
    }
    // problem is called only after values.size() has been checked to be 1, so values[0] exists.
    const auto problem = [&](const std::string &what) {
        error = "Cannot write " + quote(values[0]) + " as " + flag + ": " + what;
        return std::nullopt;
    };
    const bool known = flag == "-string" || flag == "-bool" || flag == "-boolean" || flag == "-int"
        || flag == "-integer" || flag == "-float" || flag == "-data" || flag == "-date";
    if (!known) {
        error = "Unknown type " + flag;
        return std::nullopt;
    }
    if (values.size() != 1) {
        error = flag + " takes one value, not " + std::to_string(values.size());
        return std::nullopt;
    }
    const std::string &text = values[0];
    if (flag == "-string")
        return plist::Value { plist::toUtf16(text) };
    if (flag == "-bool" || flag == "-boolean") {
        const std::optional<bool> value = boolean(text);
        return value ? std::optional(plist::Value { *value }) : problem("it is not true, false, yes or no");
    }
    if (flag == "-int" || flag == "-integer") {
        const std::optional<std::int64_t> value = number<std::int64_t>(text);
        return value ? std::optional(plist::Value { *value }) : problem("it is not a whole number");
    }
    if (flag == "-float") {
        const std::optional<double> value = number<double>(text);
        if (!value)
            return problem("it is not a number");
        // from_chars also reads "inf" and "nan", which this check turns away.
        return std::isfinite(*value) ? std::optional(plist::Value { *value }) : problem("it is not a finite number");
    }
    if (flag == "-data") {
        // The hex digits are wrapped in angle brackets and parsed as old-style data.
        std::optional<plist::Value> value = OldStylePropertyList::parse('<' + text + '>');
        return value ? value : problem("it is not an even number of hex digits");
    }
    // Only -date is left at this point, since the known check has passed.
    const std::optional<plist::Date> value = date(text);
    return value ? std::optional(plist::Value { *value })
                 : problem("it is not a date such as 2024-01-31 12:00:00 +0000");
}

int DefaultsTool::remove(const Arguments &arguments)
{
    if (arguments.size() != 1)
        return usage();
    // The same locked load, change and save as write, but the key must already exist.
    const ToolFiles::Lock lock(m_folder);
    std::string error;
    std::optional<plist::Dictionary> domain = load(error);
    if (!domain)
        return fail("Could not read the preferences of " + dockDomain + " (" + error + "); nothing was deleted");
    // erase returns the number of keys removed, 0 for an absent key, which is reported without
    // saving.
    if (domain->erase(plist::toUtf16(arguments[0])) == 0)
        return fail("The domain/default pair of (" + dockDomain + ", " + arguments[0] + ") does not exist");
    return save(*domain) ? 0 : fail("Could not write domain " + dockDomain + "; exiting");
}

int DefaultsTool::removeDomain()
{
    // The existence check and the removal both happen while the lock is held.
    const ToolFiles::Lock lock(m_folder);
    if (!ToolFiles::exists(m_file))
        return fail("Domain " + dockDomain + " does not exist");
    return ToolFiles::remove(m_file) ? 0 : fail("Could not delete domain " + dockDomain + "; exiting");
}

// The domain's keys; empty when the file does not exist yet. Nothing, with the
// reason in `error`, when the file cannot be read exactly, so that a write
// never replaces it and never changes a key it was not asked to.
std::optional<plist::Dictionary> DefaultsTool::load(std::string &error) const
{
    // A missing file counts as an empty domain, so the first write creates it.
    if (!ToolFiles::exists(m_file))
        return plist::Dictionary();
    const std::optional<std::string> bytes = ToolFiles::read(m_file, error);
    if (!bytes)
        return std::nullopt;
    std::optional<plist::Value> root = plist::read(*bytes, error);
    if (!root)
        return std::nullopt;
    // A root of any other type counts as unreadable, not as empty.
    plist::Dictionary *domain = root->get<plist::Dictionary>();
    if (!domain) {
        error = "the file holds no dictionary";
        return std::nullopt;
    }
    return std::move(*domain);
}

bool DefaultsTool::save(const plist::Dictionary &domain) const
{
    // The file is always saved in binary form; when encoding fails, replace is skipped and the
    // file stays as it was.
    const std::optional<std::string> data = plist::binary::write(plist::Value { domain });
    return data && ToolFiles::replace(m_file, *data);
}

int DefaultsTool::usage()
{
    m_err << "usage: defaults read com.apple.dock [key]\n"
             "       defaults write com.apple.dock key [-string|-int[eger]|-float|-bool[ean]|-data|-date] value\n"
             "       defaults write com.apple.dock key -array [value ...]\n"
             "       defaults write com.apple.dock key -array-add value ...\n"
             "       defaults write com.apple.dock key -dict [key value ...]\n"
             "       defaults write com.apple.dock key -dict-add key value ...\n"
             "       defaults delete com.apple.dock [key]\n";
    return 1;
}

// Every failure gives exit status 1, and fail puts a blank line before its message.
int DefaultsTool::fail(const std::string &message)
{
    m_err << '\n' << message << '\n';
    return 1;
}
