#pragma once

#include "platform/propertylist/PlistValue.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The defaults command for the system Dock's domain: read, write and delete
// keys of com.apple.dock, kept as a binary property list in the given folder,
// printing values and errors the way the system's own tool does. Plain C++:
// the program runs it once for every key it reads.
class DefaultsTool {
public:
    // `beforeRead` runs before every read, to bring the domain up to date first.
    DefaultsTool(std::string preferencesFolder, std::ostream &out, std::ostream &err,
        std::function<void()> beforeRead = {});

    // The arguments after the program name; returns the exit status.
    int run(const std::vector<std::string> &arguments);

private:
    using Arguments = std::vector<std::string>;

    int read(const Arguments &arguments);
    int write(const Arguments &arguments);
    int remove(const Arguments &arguments);
    int removeDomain();

    std::optional<plist::Dictionary> load(std::string &error) const;
    bool save(const plist::Dictionary &domain) const;
    std::optional<plist::Value> typedValue(const Arguments &arguments, std::string &error) const;
    std::optional<plist::Value> updatedValue(
        const std::optional<plist::Value> &current, const std::string &key, const Arguments &arguments,
        std::string &error) const;

    int usage();
    int fail(const std::string &message);

    std::string m_folder;
    std::string m_file;
    std::ostream &m_out;
    std::ostream &m_err;
    std::function<void()> m_beforeRead;
};
