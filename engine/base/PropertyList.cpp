/*
 * Turns an XML property list into a tree of typed values and answers typed questions about it.
 * pugixml parses the whole file first; read() then checks the root and hands its single value to
 * the Parser, which recurses through arrays and dicts and stops at the first problem. The finished
 * tree holds its own copies of the text, so the XML document can go when read() returns. The
 * getters without arguments report a value only when its type fits, and the keyed ones build on
 * them to read settings with fallbacks.
 */
#include "engine/base/PropertyList.h"

#include "engine/base/NumberText.h"
#include "engine/base/PrintableText.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <unordered_set>

namespace engine {

namespace {

// Deeper nesting than any of our files use is refused rather than risking the stack.
constexpr int kMaxDepth = 32;
// How much of a file's text a message quotes.
constexpr size_t kQuotedBytes = 60;

std::string quoted(const std::string& text)
{
    return "'" + printableText(text, kQuotedBytes) + "'";
}

std::string trimmed(const char* text)
{
    std::string s(text);
    const size_t first = s.find_first_not_of(" \t\r\n");
    // Empty or all-blank text has no first character to keep, and substr would throw on npos.
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

// Nested so that it can construct a PropertyList and fill its private fields. A false result means
// m_error is set and the output may be half filled, so callers drop it.
class PropertyList::Parser {
public:
    explicit Parser(std::string& error) : m_error(error) {}

    bool value(const pugi::xml_node& node, PropertyList& out, int depth)
    {
        // The top value has depth 0, so 33 levels pass and the next one is refused.
        if (depth > kMaxDepth)
            return fail("values nested too deeply");
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0)
            return dict(node, out, depth);
        if (std::strcmp(name, "array") == 0) {
            out.m_type = Type::Array;
            for (const pugi::xml_node& child : node.children()) {
                if (!isElement(child))
                    return false;
                PropertyList item;
                if (!value(child, item, depth + 1))
                    return false;
                out.m_items.push_back(std::move(item));
            }
            return true;
        }
        if (std::strcmp(name, "string") == 0) {
            out.m_type = Type::String;
            // Strings keep their blanks, unlike numbers, which are trimmed before parsing. An
            // element without text gives an empty string.
            out.m_string = node.text().get();
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            long long n = 0;
            const std::string text = trimmed(node.text().get());
            if (!parseNumber(text, n))
                return fail("bad integer " + quoted(text));
            out.m_type = Type::Integer;
            // Both number types share one double, so getNumber() serves either; whole numbers are
            // exact up to 2^53.
            out.m_number = double(n);
            return true;
        }
        if (std::strcmp(name, "real") == 0) {
            double x = 0;
            const std::string text = trimmed(node.text().get());
            // parseNumber accepts "inf" and "nan", so the finite check is what keeps them out of
            // the tree.
            if (!parseNumber(text, x) || !std::isfinite(x))
                return fail("bad real " + quoted(text));
            out.m_type = Type::Real;
            out.m_number = x;
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.m_type = Type::Boolean;
            out.m_bool = name[0] == 't';
            return true;
        }
        return fail("unexpected <" + printableText(name, kQuotedBytes) + ">");
    }

private:
    bool dict(const pugi::xml_node& node, PropertyList& out, int depth)
    {
        out.m_type = Type::Dict;
        std::unordered_set<std::string> keys; // an atlas may hold thousands of frames
        // Each pass consumes two siblings: the loop header lands on a key and the body steps on to
        // its value. With key, integer, key, string, the header sees the first and third.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (!isElement(child))
                return false;
            if (std::strcmp(child.name(), "key") != 0)
                return fail("<" + printableText(child.name(), kQuotedBytes) + "> where a <key> belongs");
            const std::string key = child.text().get();
            // Refusing repeats here means find() has at most one match to choose from.
            if (!keys.insert(key).second)
                return fail("key " + quoted(key) + " appears twice");
            child = child.next_sibling();
            if (!child)
                return fail("key " + quoted(key) + " has no value");
            if (!isElement(child))
                return false;
            PropertyList item;
            if (!value(child, item, depth + 1))
                return false;
            out.m_entries.emplace_back(key, std::move(item));
        }
        return true;
    }

    bool isElement(const pugi::xml_node& node)
    {
        // pugixml's default parsing drops comments and the blanks between tags, so an indented
        // file passes and only real text is reported.
        return node.type() == pugi::node_element || fail("stray text " + quoted(trimmed(node.value())));
    }

    // Returns false so that a caller can record the problem and leave in one statement.
    bool fail(const std::string& problem)
    {
        m_error = problem;
        return false;
    }

    std::string& m_error;
};

std::optional<PropertyList> PropertyList::read(const std::string& path, std::string& error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    // An unreadable file and malformed XML both end up here, told apart by the description.
    if (!parsed) {
        error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node plist = document.document_element();
    if (std::strcmp(plist.name(), "plist") != 0) {
        error = "not a property list (no <plist> root)";
        return std::nullopt;
    }
    const pugi::xml_node top = plist.first_child();
    // Refuses an empty <plist>, a second value beside the first, and bare text in place of an
    // element.
    if (!top || top.next_sibling() || top.type() != pugi::node_element) {
        error = "<plist> must hold exactly one value";
        return std::nullopt;
    }
    PropertyList result;
    if (!Parser(error).value(top, result, 0))
        return std::nullopt;
    return result;
}

const PropertyList* PropertyList::find(const std::string& key) const
{
    // A linear scan, since entries stay in file order; for a value that is not a dict the list is
    // empty and the result null. The pointer is into this object's own entries and lasts only as
    // long as they do.
    for (const Entry& entry : m_entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

std::optional<std::string> PropertyList::getString() const
{
    if (m_type == Type::String)
        return m_string;
    return std::nullopt;
}

std::optional<double> PropertyList::getNumber() const
{
    if (m_type == Type::Integer || m_type == Type::Real)
        return m_number;
    return std::nullopt;
}

std::optional<bool> PropertyList::getBool() const
{
    if (m_type == Type::Boolean)
        return m_bool;
    return std::nullopt;
}

namespace {

// An absent key and a value of the wrong type both arrive with `typed` empty; the `value` pointer
// tells them apart, and only the wrong type is a problem.
template <typename T>
T settingOr(const PropertyList* value, std::optional<T> typed, T fallback, const std::string& key, const char* type,
            std::string& problem)
{
    if (!value)
        return fallback;
    // The caller can pass one string through a whole run of reads and check it once at the end. It
    // must start out empty, or nothing is recorded. A <string> under "speed" read as a number
    // gives "'speed' is not a number".
    if (!typed && problem.empty())
        problem = "'" + key + "' is not " + type;
    return typed ? *typed : fallback;
}

} // namespace

double PropertyList::getNumber(const std::string& key, double fallback, std::string& problem) const
{
    const PropertyList* value = find(key);
    return settingOr(value, value ? value->getNumber() : std::nullopt, fallback, key, "a number", problem);
}

bool PropertyList::getBool(const std::string& key, bool fallback, std::string& problem) const
{
    const PropertyList* value = find(key);
    return settingOr(value, value ? value->getBool() : std::nullopt, fallback, key, "<true/> or <false/>", problem);
}

std::string PropertyList::getString(const std::string& key, const std::string& fallback, std::string& problem) const
{
    const PropertyList* value = find(key);
    return settingOr(value, value ? value->getString() : std::nullopt, fallback, key, "a string", problem);
}

} // namespace engine
