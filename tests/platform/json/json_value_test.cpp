/*
 * Checks the JSON value type by itself: parsing, typed access, building by hand and writing back.
 * Bad text is reported through the parse result, with an error and no value, and asking a value
 * for the wrong type gives an empty answer. Objects keep their members in the order they were
 * added; giving a key again changes its value but not its place. That rule has to hold alike for
 * parsing, for Set and for construction from a member list, and the last tests check it for small
 * and very large objects.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(JsonValue, ParseKeepsMemberOrderAndTypesAndDumpIsCompact)
{
    // "z" stands before "a" so that sorting would show, and 1 and 1.0 must stay apart as Int and
    // Float. In the raw string the backslashes are JSON escapes, which the parser has to decode.
    const JsonParse parsed =
        JsonValue::Parse(R"( {"z": 1, "a": [true, null, 2.5, -3], "m": {"s": "x\"y\n"}, "f": 1.0} )");
    ASSERT_TRUE(parsed.value) << parsed.error;
    const JsonValue& root = *parsed.value;
    ASSERT_EQ(root.AsObject().size(), 4u);
    EXPECT_EQ(root.AsObject()[0].key, "z");
    EXPECT_EQ(root.AsObject()[1].key, "a");
    EXPECT_EQ(root.Find("z")->type(), JsonValue::Type::Int);
    EXPECT_EQ(root.Find("f")->type(), JsonValue::Type::Float);
    EXPECT_EQ(root.Find("a")->AsArray()[2].AsDouble(), 2.5);
    EXPECT_TRUE(root.Find("a")->AsArray()[1].IsNull());
    EXPECT_EQ(root.Find("m")->Find("s")->AsString(), "x\"y\n");
    EXPECT_EQ(root.Find("missing"), nullptr);
    EXPECT_EQ(root.Dump(), R"({"z":1,"a":[true,null,2.5,-3],"m":{"s":"x\"y\n"},"f":1.0})");
    // This works because the float is dumped as 1.0; written as 1 it would come back as an Int.
    EXPECT_EQ(JsonValue::Parse(root.Dump()).value, root);
    EXPECT_NE(root.Dump(true).find("\n    \"a\""), std::string::npos) << root.Dump(true);
}

TEST(JsonValue, AccessorsGiveEmptyValuesForOtherTypes)
{
    const JsonValue text("abc");
    EXPECT_FALSE(text.AsBool());
    EXPECT_EQ(text.AsInt(), 0);
    EXPECT_TRUE(text.AsArray().empty());
    EXPECT_TRUE(text.AsObject().empty());
    EXPECT_EQ(text.Find("x"), nullptr);
    EXPECT_EQ(JsonValue(7).AsString(), "");
    EXPECT_EQ(JsonValue(7).AsDouble(), 7.0);
    EXPECT_EQ(JsonValue(2.9).AsInt(), 2);
    // Converting a double this large to an integer is undefined in C++, so the accessor has to
    // test the range first and give 0.
    EXPECT_EQ(JsonValue(1e300).AsInt(), 0) << "out of range";
}

TEST(JsonValue, BuildingSetReplacesInPlaceAndIgnoreCaseFindPrefersAnExactKey)
{
    // A default value becomes an object through its first Set, as the list below becomes an array
    // through its first Push.
    JsonValue object;
    object.Set("Id", "first");
    object.Set("id", "exact");
    object.Set("Id", "replaced");
    EXPECT_EQ(object.Dump(), R"({"Id":"replaced","id":"exact"})");
    // "Id" comes first and would match without case, yet the exact "id" wins. "ID" has no exact
    // match and therefore falls back to the first member, "Id".
    EXPECT_EQ(object.Find("id", true)->AsString(), "exact");
    EXPECT_EQ(object.Find("ID", true)->AsString(), "replaced");
    EXPECT_EQ(object.Find("ID"), nullptr);
    JsonValue list;
    list.Push(1);
    list.Push(JsonValue::MakeObject());
    EXPECT_EQ(list.Dump(), "[1,{}]");
}

TEST(JsonValue, ParseErrorsAreResults)
{
    // The brackets balance, so nothing but the nesting can make this fail. A parser that recursed
    // for each level without a limit could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The views point into existing text, so deep must outlive this array. Among the cases are a
    // byte that is not valid UTF-8, a leading zero and a number past the double range.
    const std::string_view bad[] = {"", "{", "[1,]", "nul", "{} x", "{\"a\" 1}", "\"\xFF\"", "01", "1e400", deep};
    for (const std::string_view text : bad) {
        const JsonParse parsed = JsonValue::Parse(text);
        EXPECT_FALSE(parsed.value) << text.substr(0, 20);
        EXPECT_FALSE(parsed.error.empty()) << text.substr(0, 20);
    }
}

TEST(JsonValue, LimitsBoundSizeAndDepth)
{
    // The text is 18 bytes long, over the cap of 10. For depth just the containers count: two
    // nested arrays pass a limit of 2 and three do not.
    EXPECT_FALSE(JsonValue::Parse(R"({"a":"0123456789"})", {.maxBytes = 10}).value);
    EXPECT_TRUE(JsonValue::Parse("[[1]]", {.maxDepth = 2}).value);
    EXPECT_FALSE(JsonValue::Parse("[[[1]]]", {.maxDepth = 2}).value);
}

TEST(JsonValue, LargeNumbersKeepTheirValue)
{
    // This is the largest 64-bit signed integer, and going through a double would round it up by
    // one. The next number, 2^64 - 1, does not fit and becomes a Float, which rounds it.
    EXPECT_EQ(JsonValue::Parse("9223372036854775807").value->AsInt(), INT64_MAX);
    const JsonValue huge = *JsonValue::Parse("18446744073709551615").value;
    EXPECT_EQ(huge.type(), JsonValue::Type::Float);
    EXPECT_EQ(huge.AsDouble(), 18446744073709551615.0);
}

TEST(JsonValue, AKeyGivenTwiceKeepsItsFirstPlaceAndItsLastValueWhateverTheObjectsSize)
{
    // Past a handful of members objects index their keys; both sides of that must behave alike.
    for (const int members : {3, 8, 9, 40}) {
        SCOPED_TRACE(members);
        std::string text = "{";
        std::string expected = "{";
        // For three members the text ends with a second "k1", and the expected result is
        // {"k0":0,"k1":"last","k2":2}: the late value in the early place.
        for (int i = 0; i < members; ++i) {
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
            expected += "\"k" + std::to_string(i) + "\":" + (i == 1 ? "\"last\"" : std::to_string(i)) + ",";
        }
        text += "\"k1\":\"last\"}";
        // Overwrites the comma left by the loop. The input text keeps its comma, because the
        // repeated key follows it.
        expected.back() = '}';
        const JsonParse parsed = JsonValue::Parse(text);
        ASSERT_TRUE(parsed.value) << parsed.error;
        EXPECT_EQ(parsed.value->Dump(), expected);
        EXPECT_EQ(parsed.value->Find("k1")->AsString(), "last");
        EXPECT_EQ(parsed.value->Find("K0", true)->AsInt(), 0);

        // The same members, duplicate included, go through the constructor, which must settle the
        // repeat just as the parser does.
        JsonValue::Object given;
        for (int i = 0; i < members; ++i) given.push_back({"k" + std::to_string(i), i});
        given.push_back({"k1", "last"});
        const JsonValue built(std::move(given));
        EXPECT_EQ(built.Dump(), expected);
        EXPECT_EQ(built, *parsed.value);
    }
}

TEST(JsonValue, AQuarterMillionMembersBuildWriteAndReadBack)
{
    // What a template or a preference file may hold under its size cap. Building and writing took minutes while
    // each insert walked the members; the bound here is far above what an O(n log n) build needs, so only the
    // algorithm can miss it (the timing itself is in bench/platform/json_bench.cpp).
    constexpr int kMembers = 250000;
    const auto started = std::chrono::steady_clock::now();
    JsonValue object;
    for (int i = 0; i < kMembers; ++i) object.Set("parameter_" + std::to_string(i), i);
    // Setting an existing key must not add a member: the count stays at 250000 and the new value
    // sits at index 7.
    object.Set("parameter_7", "again");
    const std::string text = object.Dump();
    const JsonParse parsed = JsonValue::Parse(text);
    // Taken before the checks, so the time covers building, dumping and parsing alone.
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(parsed.value) << parsed.error;
    ASSERT_EQ(parsed.value->AsObject().size(), std::size_t{kMembers});
    EXPECT_EQ(parsed.value->AsObject()[7].value.AsString(), "again");
    EXPECT_EQ(parsed.value->AsObject().back().key, "parameter_249999");
    EXPECT_EQ(parsed.value->Find("parameter_123456")->AsInt(), 123456);
    EXPECT_TRUE(text.starts_with(R"({"parameter_0":0,"parameter_1":1,)")) << text.substr(0, 80);
    EXPECT_LT(took, std::chrono::seconds(60)) << "over six minutes before, in a release build";
}
