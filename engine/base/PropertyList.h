#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A value read from an XML property list file:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist version="1.0"> one value </plist>
// where a value is <dict> (alternating <key>name</key> and a value), <array> (values), <string>,
// <integer>, <real>, <true/> or <false/>. Atlases and particle descriptions are read through it.
class PropertyList {
public:
    enum class Type { Dict, Array, String, Integer, Real, Boolean };
    using Entry = std::pair<std::string, PropertyList>;

    // The file's top-level value; nothing, with the problem described in `error`, when the file cannot
    // be read or is not a well-formed property list.
    static std::optional<PropertyList> read(const std::string& path, std::string& error);

    Type getType() const { return m_type; }
    // Dict entries in file order (empty for other types).
    const std::vector<Entry>& getEntries() const { return m_entries; }
    // The dict's value under key; null when absent or when this is not a dict.
    const PropertyList* find(const std::string& key) const;
    // Array items (empty for other types).
    const std::vector<PropertyList>& getItems() const { return m_items; }

    // The value when it has that type (integers and reals are both numbers), else nothing.
    std::optional<std::string> getString() const;
    std::optional<double> getNumber() const;
    std::optional<bool> getBool() const;

    // Reading a dict of settings: the value under key, or the fallback when the key is absent. A value
    // of another type gives the fallback too and describes itself in `problem` (the first one is kept).
    double getNumber(const std::string& key, double fallback, std::string& problem) const;
    bool getBool(const std::string& key, bool fallback, std::string& problem) const;
    std::string getString(const std::string& key, const std::string& fallback, std::string& problem) const;

private:
    PropertyList() = default;
    class Parser;

    Type m_type = Type::Dict;
    std::string m_string;
    double m_number = 0;
    bool m_bool = false;
    std::vector<Entry> m_entries;
    std::vector<PropertyList> m_items;
};

} // namespace engine
