/*
 * Builds a property list as an XML tree in memory and writes it out on save. The constructor lays
 * down the declaration, the plist element and the top dict; Dict handles then append pairs to
 * their node. A Dict refers to a node inside the Plist's document, so it must not outlive that
 * Plist.
 */
#include "tools/src/Plist.h"

#include <cstdio>
#include <stdexcept>

namespace assets {

namespace {

// Short, locale-free decimals ("0.25", "-1", "1.5e-05") so files read well and never vary.
std::string formatReal(double value)
{
    // Six significant digits: 0.1234567 becomes 0.123457. The longest such text, with sign and
    // exponent, fits easily in 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

} // namespace

Plist::Plist()
{
    auto declaration = m_document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto plist = m_document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    m_root = plist.append_child("dict");
}

void Plist::save(const std::string& path) const
{
    if (!m_document.save_file(path.c_str(), "  ", pugi::format_indent, pugi::encoding_utf8))
        throw std::runtime_error("cannot write " + path);
}

// Has to run right before the value is appended, since a plist dict pairs a key with the element
// after it. Existing keys are not looked for, so setting one twice writes two pairs.
void Plist::Dict::addKey(const std::string& key)
{
    m_node.append_child("key").text().set(key.c_str());
}

void Plist::Dict::setString(const std::string& key, const std::string& value)
{
    addKey(key);
    m_node.append_child("string").text().set(value.c_str());
}

void Plist::Dict::setInteger(const std::string& key, long value)
{
    addKey(key);
    m_node.append_child("integer").text().set(std::to_string(value).c_str());
}

void Plist::Dict::setReal(const std::string& key, double value)
{
    addKey(key);
    m_node.append_child("real").text().set(formatReal(value).c_str());
}

void Plist::Dict::setBool(const std::string& key, bool value)
{
    addKey(key);
    // The value is the element's name, with no text inside.
    m_node.append_child(value ? "true" : "false");
}

void Plist::Dict::setReals(const std::string& key, const std::array<double, 4>& values)
{
    addKey(key);
    auto array = m_node.append_child("array");
    for (double v : values)
        array.append_child("real").text().set(formatReal(v).c_str());
}

Plist::Dict Plist::Dict::addDict(const std::string& key)
{
    addKey(key);
    // The returned handle writes into the nested dict, while this one can go on adding entries
    // after it.
    return Dict(m_node.append_child("dict"));
}

} // namespace assets
