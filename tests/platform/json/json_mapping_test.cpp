/*
 * Reads JSON text into small structs and writes them back, checking values, error keys and exact
 * output. Each struct lists its members in a Fields template that hands key and member to a
 * visitor, and that one list serves both directions. A read ends in one of three ways: no value
 * and an error text when the root is unusable, a value plus field errors when single keys are bad,
 * or a clean result for which ok() is true. Several defaults in Config differ from zero or empty,
 * so a member that kept its default can be told from one that was cleared.
 */
#include <gtest/gtest.h>

#include "platform/json.h"

namespace {
// Retry is 4 although it stands third, so a mapping that used the position in the list instead of
// the value would be caught.
enum class Placement { Start = 0, End = 1, Retry = 4 };

struct Row {
    std::string id;
    float price = 0;
    Placement placement = Placement::Start;
    // The order of these calls is the order of the keys in the written text. The strings are the
    // JSON keys, so changing one changes the format even if the member keeps its name.
    template <class V>
    void Fields(V& v)
    {
        v("id", id);
        v("price", price);
        v("placement", placement);
    }
    // Compares member by member, which lets the tests check a whole Row at once. Floats compare
    // exactly.
    bool operator==(const Row&) const = default;
};

struct Variant {
    std::string code = "no_code";
    std::string variant = "no_variant";
    template <class V>
    void Fields(V& v)
    {
        v("code", code);
        v("variant", variant);
    }
};

struct Config : Variant {
    std::int32_t version = 3;
    bool enabled = true;
    double ratio = 0.5;
    std::int64_t bigNumber = 0;
    Row featured;
    std::vector<Row> rows;
    std::vector<std::string> servers = {"default.server"};
    std::vector<bool> switches;
    std::map<std::string, std::int32_t> limits;
    std::map<std::int32_t, Row> rowsById;
    std::optional<std::string> note;
    JsonValue extra;
    std::vector<Row> built;   // derived after reading, never read or written

    template <class V>
    void Fields(V& v)
    {
        // Config's Fields hides the one in Variant, so the base members have to be visited by this
        // explicit call; without it code and variant would be neither read nor written. Coming
        // first, it also puts them first in the output.
        Variant::Fields(v);
        v("version", version);
        v("enabled", enabled);
        v("ratio", ratio);
        v("bigNumber", bigNumber);
        v("featured", featured);
        v("rows", rows);
        v("servers", servers);
        v("switches", switches);
        v("limits", limits);
        v("rowsById", rowsById);
        v("note", note);
        v("extra", extra);
        // Names the member to the visitor but keeps it out of both directions: a "built" key in
        // the input is ignored, and a filled vector does not show up in the output.
        v.NotSerialized("built", built);
    }
};
}  // namespace

// Gives the reader the names it accepts for Placement. Input may hold a name, such as "Retry", or
// a number, such as 1 for End; the writer puts out the number.
template <>
struct EnumNames<Placement> {
    static constexpr std::pair<Placement, std::string_view> kNames[] = {
        {Placement::Start, "Start"}, {Placement::End, "End"}, {Placement::Retry, "Retry"}};
};

TEST(JsonMapping, ReadsKnownKeysIgnoresUnknownOnesAndKeepsDefaultsForAbsentOnes)
{
    const JsonRead<Config> read = FromJson<Config>(R"({
        "code": "ab_7", "unknown": {"deep": [1, 2]}, "version": 12, "ratio": 2,
        "featured": {"id": "car_5", "price": 9.5, "placement": "Retry"},
        "rows": [{"id": "a", "placement": 1}, {"id": "b", "price": 1e3}],
        "switches": [true, false], "limits": {"x": 1, "y": -2}, "rowsById": {"7": {"id": "seven"}},
        "note": "hello", "extra": {"free": ["form"]}, "built": [{"id": "ignored"}]})");
    // The message shows the error text or the first bad key. The emptiness check keeps the index
    // off an empty list when the read failed as a whole.
    ASSERT_TRUE(read.ok()) << read.error << (read.fieldErrors.empty() ? "" : read.fieldErrors[0].key);
    const Config& c = *read.value;
    EXPECT_EQ(c.code, "ab_7");
    EXPECT_EQ(c.variant, "no_variant") << "absent: the constructor's value stays";
    EXPECT_EQ(c.version, 12);
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.ratio, 2.0) << "an integer reads into a double";
    EXPECT_EQ(c.featured, (Row{"car_5", 9.5f, Placement::Retry}));
    ASSERT_EQ(c.rows.size(), 2u);
    EXPECT_EQ(c.rows[0].placement, Placement::End) << "enum by number";
    EXPECT_EQ(c.rows[1].price, 1000.0f);
    EXPECT_EQ(c.servers, std::vector<std::string>{"default.server"});
    EXPECT_EQ(c.switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(c.limits, (std::map<std::string, std::int32_t>{{"x", 1}, {"y", -2}}));
    // JSON keys are strings, so a map with integer keys has to convert them: "7" becomes 7.
    EXPECT_EQ(c.rowsById.at(7).id, "seven");
    EXPECT_EQ(c.note, "hello");
    EXPECT_EQ(c.extra.Dump(), R"({"free":["form"]})");
    EXPECT_TRUE(c.built.empty());
}

TEST(JsonMapping, AbsentAndNullNestedValuesReadAsEmpty)
{
    // Null is not a type error for these members: the struct is at its defaults, the list is empty
    // and the optional holds nothing.
    const JsonRead<Config> read = FromJson<Config>(R"({"featured": null, "rows": null, "note": null})");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value->featured, Row{});
    EXPECT_TRUE(read.value->rows.empty());
    EXPECT_FALSE(read.value->note);
}

TEST(JsonMapping, WrongTypesAreListedPerKeyAndLeaveTheFieldAtItsDefault)
{
    // Nothing is converted between kinds: "12" is no integer, 1 is no bool, 1.5 is not whole, and
    // a lone string is not taken as a list of one.
    const JsonRead<Config> read = FromJson<Config>(R"({
        "version": "12", "enabled": 1, "code": 5, "bigNumber": 1.5, "featured": [], "rows": [{"price": "x"}, 3],
        "limits": {"x": true}, "rowsById": {"seven": {}}, "servers": "one", "ratio": 4})");
    ASSERT_TRUE(read.value) << "the object itself is read";
    EXPECT_FALSE(read.ok());
    std::vector<std::string> keys;
    for (const JsonFieldError& error : read.fieldErrors) keys.push_back(error.key);
    // Errors come in the order of the Fields calls, not of the text, so "code" precedes "version"
    // here. The key is a path: list elements add an index in brackets, members and map keys follow
    // a dot. A bad first row does not stop the second from being checked.
    EXPECT_EQ(keys, (std::vector<std::string>{"code", "version", "enabled", "bigNumber", "featured", "rows[0].price",
                                              "rows[1]", "servers", "limits.x", "rowsById.seven"}));
    const Config& c = *read.value;
    EXPECT_EQ(c.version, 3);
    EXPECT_EQ(c.code, "no_code");
    EXPECT_EQ(c.ratio, 4.0) << "a good key next to bad ones is still read";
    EXPECT_EQ(c.servers, std::vector<std::string>{"default.server"});
}

TEST(JsonMapping, IntegersOutOfRangeAndUnknownEnumNamesAreErrors)
{
    struct Case { const char* text; const char* key; };
    // 2147483648 is one more than a 32-bit signed integer can hold, so it must be reported instead
    // of wrapping round.
    const Case cases[] = {
        {R"({"version": 2147483648})", "version"},
        {R"({"version": 2.5})", "version"},
        {R"({"featured": {"price": 1e39}})", "featured.price"},   // past the float range
        {R"({"featured": {"placement": "Nowhere"}})", "featured.placement"},
        {R"({"featured": {"placement": "retry"}})", "featured.placement"},   // names are case-sensitive
    };
    for (const Case& c : cases) {
        const JsonRead<Config> read = FromJson<Config>(c.text);
        // Asserted, not just expected, because the next line indexes the first error.
        ASSERT_EQ(read.fieldErrors.size(), 1u) << c.text;
        EXPECT_EQ(read.fieldErrors[0].key, c.key);
    }
    EXPECT_TRUE(FromJson<Config>(R"({"version": 7.0})").ok()) << "a whole float is an integer";
}

TEST(JsonMapping, TextThatIsNotAnObjectGivesNoValue)
{
    // The first two are valid JSON of the wrong kind and the last two do not parse; both sorts
    // must give an error text and no value.
    for (const char* text : {"[1]", "\"x\"", "{", ""}) {
        const JsonRead<Config> read = FromJson<Config>(text);
        EXPECT_FALSE(read.value) << text;
        EXPECT_FALSE(read.error.empty()) << text;
    }
}

TEST(JsonMapping, IgnoreCaseMatchesMemberNames)
{
    // Row has no member for the first key in either mode, so it is passed over. The second differs
    // from "price" just by its capital letter and is therefore found only with ignoreCase.
    const char* text = R"({"REGIONID": "x", "Price": 3})";
    EXPECT_EQ(FromJson<Row>(text).value->price, 0.0f);
    JsonReadOptions options;
    options.ignoreCase = true;
    EXPECT_EQ(FromJson<Row>(text, options).value->price, 3.0f);
}

TEST(JsonMapping, WriterIsCompactInDeclarationOrderWithShortestFloats)
{
    Config c;
    // The quote in the id has to come out escaped. The price must be written as 0.1, the shortest
    // text that reads back as the same float, and not with the digits it has when widened to
    // double.
    c.featured = {"id\"1", 0.1f, Placement::Retry};
    c.rows = {{"a", 1.0f, Placement::End}};
    c.switches = {true};
    c.limits = {{"k", 2}};
    c.rowsById = {{3, {}}};
    c.built = {{"never", 0, Placement::Start}};
    // Whole floats keep ".0", an integer map key is quoted, and both an empty optional and a
    // default JsonValue are written as null.
    EXPECT_EQ(ToJson(c),
              R"({"code":"no_code","variant":"no_variant","version":3,"enabled":true,"ratio":0.5,"bigNumber":0,)"
              R"("featured":{"id":"id\"1","price":0.1,"placement":4},"rows":[{"id":"a","price":1.0,"placement":1}],)"
              R"("servers":["default.server"],"switches":[true],"limits":{"k":2},)"
              R"("rowsById":{"3":{"id":"","price":0.0,"placement":0}},"note":null,"extra":null})");
}

TEST(JsonMapping, WhatIsWrittenReadsBackTheSame)
{
    Config c;
    c.code = "ab";
    // The magnitude is 1152921504606846976, far beyond 32 bits, so narrowing anywhere on the way
    // would show.
    c.bigNumber = -(1LL << 60);
    // The sum is 0.30000000000000004 as a double, so a writer that rounded it to 0.3 would fail
    // the exact comparison below.
    c.ratio = 0.1 + 0.2;
    // Row's comparison treats -0.0 and 0.0 as equal, so a sign lost in reading can show only in
    // the comparison of the two texts.
    c.rows = {{"x", 3.14159274f, Placement::Retry}, {"y", -0.0f, Placement::Start}};
    c.note = "n";
    c.extra = *JsonValue::Parse(R"([1,{"a":null}])").value;
    const JsonRead<Config> read = FromJson<Config>(ToJson(c, true));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(ToJson(*read.value), ToJson(c));
    EXPECT_EQ(read.value->rows, c.rows);
    EXPECT_EQ(read.value->ratio, c.ratio);
}

TEST(JsonMapping, GenericMapsAndListsAtTheRoot)
{
    const JsonRead<std::map<std::string, std::int32_t>> map = FromJson<std::map<std::string, std::int32_t>>(
        R"({"a": 1, "b": 2})");
    ASSERT_TRUE(map.ok());
    EXPECT_EQ(map.value->at("b"), 2);
    const JsonRead<std::vector<Row>> list = FromJson<std::vector<Row>>(R"([{"id": "r"}])");
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.value->at(0).id, "r");
    // An object is no list, even when empty, so the root mismatch gives no value instead of an
    // empty vector.
    EXPECT_FALSE(FromJson<std::vector<Row>>("{}").value);
    EXPECT_EQ(ToJson(std::vector<std::int32_t>{1, 2}), "[1,2]");
}

TEST(JsonMapping, OverwriteChangesOnlyThePresentKeys)
{
    // The values differ from Row's defaults, so the test can tell members left alone from members
    // reset: id stays "keep" while price goes from 1.5 to 2.
    Row row{"keep", 1.5f, Placement::End};
    const std::vector<JsonFieldError> errors = FromJsonOverwrite(*JsonValue::Parse(R"({"price": 2})").value, row);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(row, (Row{"keep", 2.0f, Placement::End}));
}
