/*
 * Checks the two pure parts of remote config: parsing a template and reading its values as types.
 * Parsing turns JSON into a version and a map from key to text, and writing that back gives one
 * fixed form from which the ETag is made. RemoteConfigValue then reads such a text as an integer,
 * a number or a flag, and each read can fail on its own.
 */
#include <gtest/gtest.h>

#include "platform/remote_config.h"

TEST(RemoteConfigTemplate, ValuesOfAnyJsonTypeStandForTheirText)
{
    // Numbers and booleans become their JSON text, a string loses its quotes, and a nested object
    // is written out again without spaces.
    const RemoteConfigTemplateParse parsed = ParseRemoteConfigTemplate(R"({"version": 4, "parameters": {
        "remote_config_version": 12, "in_beta": false, "currency_reward": 250.5, "time_servers": "a,b",
        "abtest_store": {"enable_soft_video": true, "soft_packs": []}}})");
    ASSERT_TRUE(parsed.value) << parsed.error;
    const auto& p = parsed.value->parameters;
    EXPECT_EQ(parsed.value->version, 4);
    EXPECT_EQ(p.at("remote_config_version"), "12");
    EXPECT_EQ(p.at("in_beta"), "false");
    EXPECT_EQ(p.at("currency_reward"), "250.5");
    EXPECT_EQ(p.at("time_servers"), "a,b");
    EXPECT_EQ(p.at("abtest_store"), R"({"enable_soft_video":true,"soft_packs":[]})");
}

TEST(RemoteConfigTemplate, TextsThatAreNoTemplateAreRefused)
{
    // Covers wrong shapes as well as broken JSON: parameters missing or given as an array, a
    // version given as text or as a fraction, and an object cut off after a comma.
    for (const char* text : {"", "[]", R"({"version": 1})", R"({"parameters": []})", R"({"version": "7", "parameters": {}})",
                             R"({"version": 1.5, "parameters": {}})", R"({"parameters": {"a": 1}, )"}) {
        const RemoteConfigTemplateParse parsed = ParseRemoteConfigTemplate(text);
        EXPECT_FALSE(parsed.value) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
    EXPECT_FALSE(ParseRemoteConfigTemplate(std::string(kRemoteConfigTemplateMaxBytes + 1, ' ')).value);
}

TEST(RemoteConfigTemplate, TheServedFormAndItsTagFollowTheContentOnly)
{
    // a and b differ in key order and in 1 against "1", but both parse to the same map and so give
    // the same text and tag. c changes only the version, which is part of the tagged text.
    const RemoteConfigTemplate a = *ParseRemoteConfigTemplate(R"({"version": 2, "parameters": {"b": 1, "a": "x"}})").value;
    const RemoteConfigTemplate b = *ParseRemoteConfigTemplate(R"({"parameters": {"a": "x", "b": "1"}, "version": 2})").value;
    const RemoteConfigTemplate c = *ParseRemoteConfigTemplate(R"({"version": 3, "parameters": {"a": "x", "b": "1"}})").value;
    const std::string served = RemoteConfigTemplateText(a);
    EXPECT_EQ(served, R"({"version":2,"parameters":{"a":"x","b":"1"}})");
    EXPECT_EQ(RemoteConfigEtag(served), RemoteConfigEtag(RemoteConfigTemplateText(b)));
    EXPECT_NE(RemoteConfigEtag(served), RemoteConfigEtag(RemoteConfigTemplateText(c)));
    EXPECT_EQ(RemoteConfigEtag(served).front(), '"') << "a strong ETag is quoted";
    EXPECT_EQ(*ParseRemoteConfigTemplate(served).value->parameters.find("b"), (std::pair<const std::string, std::string>{"b", "1"}));
}

TEST(RemoteConfigValue, TypedReadsOfText)
{
    using S = RemoteConfigValueSource;
    // nullopt in a column means that this read must give no value.
    struct Case { const char* text; S source; std::optional<std::int64_t> integer; std::optional<double> number; std::optional<bool> flag; };
    // 42 is a number but no flag, while 1 and 0 are both. 1e3 is refused as an integer although
    // its value is whole. 9223372036854775808 is 2 to the power 63, one more than an int64_t can
    // hold, so only the double read succeeds.
    const Case cases[] = {
        {"42", S::Remote, 42, 42.0, std::nullopt},
        {" -7 ", S::Default, -7, -7.0, std::nullopt},
        {"+3", S::Remote, 3, 3.0, std::nullopt},
        {"2.5", S::Remote, std::nullopt, 2.5, std::nullopt},
        {"1e3", S::Remote, std::nullopt, 1000.0, std::nullopt},
        {"1", S::Remote, 1, 1.0, true},
        {"0", S::Remote, 0, 0.0, false},
        {"TRUE", S::Remote, std::nullopt, std::nullopt, true},
        {"off", S::Remote, std::nullopt, std::nullopt, false},
        {"", S::Remote, std::nullopt, std::nullopt, false},
        {"maybe", S::Remote, std::nullopt, std::nullopt, std::nullopt},
        {"9223372036854775808", S::Remote, std::nullopt, 9223372036854775808.0, std::nullopt},
        {"", S::Static, 0, 0.0, false},   // a key that is nowhere reads as zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        const RemoteConfigValue value{c.text, c.source};
        EXPECT_EQ(value.AsInt64().value, c.integer);
        EXPECT_EQ(value.AsDouble().value, c.number);
        EXPECT_EQ(value.AsBool().value, c.flag);
        if (!c.flag) {
            EXPECT_FALSE(value.AsBool().error.empty());
        }
    }
}
