/*
 * Turns XML text into a tree of plain values and back, and maps that tree to flat preference
 * entries. pugixml does the parsing; Convert then copies its nodes, so the result holds nothing of
 * the pugixml document once ParseXml returns. Write walks the tree the other way and escapes text
 * and attribute values as it goes. The preference functions use the same two paths and add only
 * the rules for keys, types and values. A failure travels as an empty optional with an error text.
 */
#include "platform/xml.h"

#include <pugixml.hpp>

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Fills a fresh `out` from one node and, recursively, its child elements. On false, `out` is left
// half filled and the caller drops the whole tree.
bool Convert(const pugi::xml_node& node, XmlElement& out, std::size_t depth, const XmlLimits& limits,
             std::string& error)
{
    // The root is depth 1, so with a limit of 64 the 65th level fails. This also bounds the
    // recursion here and later in Write.
    if (depth > limits.maxDepth) {
        error = "XML nests deeper than " + std::to_string(limits.maxDepth) + " levels";
        return false;
    }
    out.name = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        // XML forbids repeated attributes, but pugixml lets them through, so they are caught here
        // against those already copied.
        if (out.Attribute(attribute.name())) {
            error = "<" + out.name + "> has the attribute '" + attribute.name() + "' twice";
            return false;
        }
        out.attributes.push_back({attribute.name(), attribute.value()});
    }
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Pieces around child elements are joined: <a>x<b/>y</a> gives the text "xy", and
            // where <b> stood between them is not kept.
            out.text += child.value();
        } else if (child.type() == pugi::node_element) {
            // The reference from emplace_back stays good during the recursion, since out.children
            // grows again only after the call returns.
            if (!Convert(child, out.children.emplace_back(), depth + 1, limits, error)) return false;
        }
    }
    return true;
}

// Puts an element's text before its children. Names go out unescaped, so they must already be
// valid XML names.
void Write(const XmlElement& element, std::string& out)
{
    out += '<';
    out += element.name;
    for (const XmlAttribute& attribute : element.attributes) {
        out += ' ';
        out += attribute.name;
        out += "=\"";
        out += EscapeXml(attribute.value);
        out += '"';
    }
    if (element.children.empty() && element.text.empty()) {
        out += " />";
        return;
    }
    out += '>';
    out += EscapeXml(element.text);
    for (const XmlElement& child : element.children) Write(child, out);
    out += "</";
    out += element.name;
    out += '>';
}
}  // namespace

// The pointer leads into this element's own vector and is good only until the attributes change.
const std::string* XmlElement::Attribute(std::string_view attributeName) const
{
    for (const XmlAttribute& attribute : attributes)
        if (attribute.name == attributeName) return &attribute.value;
    return nullptr;
}

const XmlElement* XmlElement::Child(std::string_view childName) const
{
    for (const XmlElement& child : children)
        if (child.name == childName) return &child;
    return nullptr;
}

XmlParse ParseXml(std::string_view text, const XmlLimits& limits)
{
    // Checked before parsing, so oversized input costs no parse and no tree.
    if (text.size() > limits.maxBytes)
        return {std::nullopt, "XML text of " + std::to_string(text.size()) + " bytes is over the limit"};
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    try {
        pugi::xml_document document;
        // White space between elements is dropped, but kept where it is an element's whole
        // content: <string name="k"> </string> keeps its single space.
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
        const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), options,
                                                                    pugi::encoding_utf8);
        if (!parsed)
            return {std::nullopt, std::string("not valid XML: ") + parsed.description() + " at byte " +
                                      std::to_string(parsed.offset)};
        const pugi::xml_node rootNode = document.document_element();
        if (!rootNode) return {std::nullopt, "the XML has no root element"};
        // pugixml also reads fragments; a document has exactly one root.
        for (pugi::xml_node next = rootNode.next_sibling(); next; next = next.next_sibling())
            if (next.type() == pugi::node_element) return {std::nullopt, "the XML has more than one root element"};
        XmlElement root;
        std::string error;
        if (!Convert(rootNode, root, 1, limits, error)) return {std::nullopt, error};
        return {std::move(root), {}};
    } catch (const std::exception& failure) {
        // Exceptions such as std::bad_alloc, thrown while the strings and vectors grow, become an
        // ordinary error result.
        return {std::nullopt, std::string("cannot read the XML: ") + failure.what()};
    }
}

// Works in one pass over the input, so the & of an entity it has just written is not escaped
// again: a<b becomes a&lt;b.
std::string EscapeXml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string WriteXml(const XmlElement& root, bool withDeclaration)
{
    std::string out = withDeclaration ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" : "";
    Write(root, out);
    return out;
}

XmlPreferencesRead ReadPreferenceXml(std::string_view text)
{
    XmlParse parsed = ParseXml(text);
    if (!parsed.root) return {std::nullopt, std::move(parsed.error)};
    if (parsed.root->name != "map") return {std::nullopt, "a preference file's root is <map>, not <" +
                                                              parsed.root->name + ">"};
    std::vector<XmlPreference> entries;
    for (const XmlElement& element : parsed.root->children) {
        const std::string* key = element.Attribute("name");
        // An element without a name attribute has no key; it is skipped and does not fail the
        // read.
        if (!key) continue;
        const std::string* attributeValue = element.Attribute("value");
        // A string uses its text even if it has a "value" attribute. Other types fall back to the
        // text when that attribute is absent, so <long name="k">5</long> reads as 5.
        XmlPreference entry{*key, element.name,
                            element.name == "string" || !attributeValue ? element.text : *attributeValue};
        bool replaced = false;
        for (XmlPreference& existing : entries) {
            if (existing.key == entry.key) {
                // The later entry takes over type and value in the earlier one's place: a=1, b=2,
                // a=3 gives a=3, b=2. `entry` is moved from here, so it must not be pushed
                // afterwards.
                existing = std::move(entry);
                replaced = true;
                break;
            }
        }
        if (!replaced) entries.push_back(std::move(entry));
    }
    return {std::move(entries), {}};
}

// The type becomes the element name as it stands. Repeated keys are all written; reading the text
// back keeps the last.
std::string WritePreferenceXml(const std::vector<XmlPreference>& entries)
{
    std::string out = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?><map>";
    for (const XmlPreference& entry : entries) {
        XmlElement element{entry.type, {{"name", entry.key}}, {}, {}};
        // An empty string leaves the element without content, so it is written as <string name="k"
        // /> and reads back as empty.
        if (entry.type == "string") element.text = entry.value;
        else element.attributes.push_back({"value", entry.value});
        Write(element, out);
        out += '\n';
    }
    out += "</map>";
    return out;
}
