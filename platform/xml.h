// platform/xml.h: XML documents as a small tree of elements, and the key/value preference file built on it.
// Parsing never throws; no DTD is processed and no entity beyond the five predefined ones is expanded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct XmlAttribute {
    std::string name;
    std::string value;
};

struct XmlElement {
    std::string name;
    std::vector<XmlAttribute> attributes;   // in document order
    std::vector<XmlElement> children;       // child elements in document order
    std::string text;                       // the element's own text and CDATA, joined

    const std::string* Attribute(std::string_view attributeName) const;   // null when absent
    const XmlElement* Child(std::string_view childName) const;            // the first with that name
};

struct XmlLimits {
    std::size_t maxBytes = std::size_t{16} << 20;
    std::size_t maxDepth = 64;
};

struct XmlParse {
    std::optional<XmlElement> root;
    std::string error;   // names the cause and the byte offset
};

// A leading UTF-8 byte-order mark is accepted.
XmlParse ParseXml(std::string_view text, const XmlLimits& limits = {});

// & < > " and ' are escaped in text and attribute values alike.
std::string EscapeXml(std::string_view text);
std::string WriteXml(const XmlElement& root, bool withDeclaration = true);

// The key/value preference file: <map><string name="key">text</string><int name="key" value="1" /></map>.
// Strings carry their value as element text, the other types ("int", "long", "float", "boolean") in a "value"
// attribute. Entries keep file order; a later entry of the same key replaces the earlier one. Written as the
// declaration and "<map>" on one line, one entry per line, and "</map>" without a final line feed.
struct XmlPreference {
    std::string key;
    std::string type;
    std::string value;
};

struct XmlPreferencesRead {
    std::optional<std::vector<XmlPreference>> value;
    std::string error;
};

XmlPreferencesRead ReadPreferenceXml(std::string_view text);
std::string WritePreferenceXml(const std::vector<XmlPreference>& entries);
