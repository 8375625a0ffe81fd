/*
 * Exercises the XML parser and writer, then the typed preference format built on them. Valid text
 * must survive a round trip, and refused text must leave the result empty, with the parser also
 * giving an error message.
 */
#include "platform/xml.h"

#include <gtest/gtest.h>

TEST(Xml, ParsesElementsAttributesAndText)
{
    // The byte order mark, the declaration and the newline must all be passed over before the root
    // element. Both quote styles are used for attributes.
    const XmlParse parsed = ParseXml("\xEF\xBB\xBF<?xml version='1.0'?>\n<root a=\"1\" b='x &amp; y'>"
                                     "<child>one</child><child>two<![CDATA[<raw>]]></child><empty/></root>");
    ASSERT_TRUE(parsed.root) << parsed.error;
    const XmlElement& root = *parsed.root;
    EXPECT_EQ(root.name, "root");
    ASSERT_EQ(root.attributes.size(), 2u);
    EXPECT_EQ(*root.Attribute("b"), "x & y");
    EXPECT_EQ(root.Attribute("c"), nullptr);
    ASSERT_EQ(root.children.size(), 3u);
    // Two children share this name; the lookup returns the first.
    EXPECT_EQ(root.Child("child")->text, "one");
    // CDATA joins the text before it, and its angle brackets stay plain characters.
    EXPECT_EQ(root.children[1].text, "two<raw>");
    EXPECT_EQ(root.Child("none"), nullptr);
}

TEST(Xml, WriterEscapesAllFiveCharactersAndReadsBack)
{
    const std::string tricky = "a&b<c>d\"e'f";
    // The awkward text goes in as both an attribute value and element text, so escaping is checked
    // in both places.
    const XmlElement root{"map", {{"name", tricky}}, {{"string", {}, {}, tricky}}, {}};
    const std::string text = WriteXml(root);
    EXPECT_EQ(EscapeXml(tricky), "a&amp;b&lt;c&gt;d&quot;e&apos;f");
    EXPECT_EQ(text.find(tricky), std::string::npos) << text;
    const XmlParse parsed = ParseXml(text);
    ASSERT_TRUE(parsed.root) << parsed.error;
    EXPECT_EQ(*parsed.root->Attribute("name"), tricky);
    EXPECT_EQ(parsed.root->children[0].text, tricky);
}

TEST(Xml, MalformedOrHostileTextIsAnError)
{
    // The 10,000 nested elements are balanced, so only the default depth limit can refuse them.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<a>";
    for (int i = 0; i < 10000; ++i) deep += "</a>";
    const std::string_view bad[] = {"", "   ", "<a>", "<a></b>", "<a x='1' x='2'/>", "<a/><b/>", deep};
    for (const std::string_view text : bad) {
        const XmlParse parsed = ParseXml(text);
        // The message is cut to 40 characters because the nested case is 70,000 long.
        EXPECT_FALSE(parsed.root) << text.substr(0, 40);
        EXPECT_FALSE(parsed.error.empty()) << text.substr(0, 40);
    }
    // The root counts as depth 1 and its child as depth 2, so this fails at a limit of 1 and
    // passes at 2.
    EXPECT_FALSE(ParseXml("<a><b/></a>", {.maxDepth = 1}).root);
    // The text is 17 bytes, over the limit of 10.
    EXPECT_FALSE(ParseXml("<a>0123456789</a>", {.maxBytes = 10}).root);
    EXPECT_TRUE(ParseXml("<a><b/></a>", {.maxDepth = 2}).root);
}

TEST(Xml, DeclaredEntitiesAreNeverExpanded)
{
    // Both references, declared or not, stay in the text as written and the parse still succeeds,
    // so a declaration cannot make the text grow.
    const XmlParse parsed = ParseXml("<!DOCTYPE a [<!ENTITY e 'expanded'>]><a>&e;&unknown;</a>");
    ASSERT_TRUE(parsed.root) << parsed.error;
    EXPECT_EQ(parsed.root->text, "&e;&unknown;");
}

TEST(PreferenceXml, RoundTripsTypedEntriesInOrder)
{
    const std::vector<XmlPreference> entries = {
        {"name & <key>", "string", "value \"quoted\" 'single'"},
        {"COUNT", "int", "42"},
        {"ratio", "float", "0.5"},
        {"flag", "boolean", "true"},
        {"blank", "string", " "},
    };
    const std::string text = WritePreferenceXml(entries);
    EXPECT_TRUE(text.starts_with("<?xml version='1.0' encoding='utf-8' standalone='yes' ?><map><string name="));
    // Numbers are stored in a value attribute, whereas strings are stored as element text. Entries
    // stand on separate lines.
    EXPECT_NE(text.find("\n<int name=\"COUNT\" value=\"42\" />\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("</string>\n</map>"));
    const XmlPreferencesRead read = ReadPreferenceXml(text);
    ASSERT_TRUE(read.value) << read.error;
    ASSERT_EQ(read.value->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ((*read.value)[i].key, entries[i].key);
        EXPECT_EQ((*read.value)[i].type, entries[i].type);
        EXPECT_EQ((*read.value)[i].value, entries[i].value);
    }
}

TEST(PreferenceXml, ALaterDuplicateReplacesAndOtherRootsAreRefused)
{
    // The repeated key keeps its first position but takes the last value, and the entry without a
    // name is skipped, which leaves two: k = new, then j.
    const XmlPreferencesRead read = ReadPreferenceXml(
        "<map><string name=\"k\">old</string><string name=\"j\">j</string><string name=\"k\">new</string>"
        "<string>no name</string></map>");
    ASSERT_TRUE(read.value);
    ASSERT_EQ(read.value->size(), 2u);
    EXPECT_EQ((*read.value)[0].value, "new");
    EXPECT_FALSE(ReadPreferenceXml("<list/>").value);
    EXPECT_FALSE(ReadPreferenceXml("<map>").value);
}
