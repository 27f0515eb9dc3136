#pragma once

#include <pugixml.hpp>

#include <array>
#include <string>

namespace assets {

// Writes an XML property list: <plist version="1.0"> holding one top-level dict.
class Plist {
public:
    // A dict node of the document; values are appended as <key> followed by the typed element.
    class Dict {
    public:
        explicit Dict(pugi::xml_node node) : m_node(node) {}

        void setString(const std::string& key, const std::string& value);
        void setInteger(const std::string& key, long value);
        void setReal(const std::string& key, double value);
        void setBool(const std::string& key, bool value);
        void setReals(const std::string& key, const std::array<double, 4>& values);
        Dict addDict(const std::string& key);

    private:
        void addKey(const std::string& key);

        pugi::xml_node m_node;
    };

    Plist();

    Dict root() { return Dict(m_root); }
    // Throws std::runtime_error when the file cannot be written.
    void save(const std::string& path) const;

private:
    pugi::xml_document m_document;
    pugi::xml_node m_root;
};

} // namespace assets
