/*
 * Checks the text made from numbers and the numbers read from text. Tables run doubles, integers
 * and floats through a culture's Format, through DefaultText and through FormatComposite, which
 * fills numbered items in a template. The last test goes the other way with the invariant parsers.
 * Much of it guards rounding, the sign of zero and values at the edge of a type's range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/culture.h"

namespace {
// Falls back to the invariant culture without failing, so a name that does not load shows only
// through the text that comes out.
CultureInfo NumberCulture(std::string_view name)
{
    return CultureInfo::FromName(name).value.value_or(CultureInfo::Invariant());
}
}  // namespace

TEST(NumberFormat, StandardAndCustomFormats)
{
    const CultureInfo us = NumberCulture("en-US");
    const CultureInfo de = NumberCulture("de-DE");
    // The culture is held by reference, so us and de have to outlive the table.
    struct Case { const CultureInfo& culture; double value; std::string_view format; std::string_view text; };
    // Rounding works on the shortest decimal digits, not the binary value: the double 1.005 is
    // slightly below 1.005, yet F2 gives 1.01. Zeros in a custom format set a minimum width, so
    // "00" pads 7 to 07 but leaves 123 whole. P multiplies by 100, and German puts a no-break
    // space before the percent sign.
    const Case cases[] = {
        {us, 1234567, "N0", "1,234,567"},      {de, 1234567, "N0", "1.234.567"},
        {us, 1234.5, "N", "1,234.50"},         {de, -1234.565, "N2", "-1.234,57"},
        {us, 999, "N0", "999"},                {us, 2.5, "N0", "3"},                 // half away from zero
        {us, -2.5, "N0", "-3"},                {us, 0.125, "0.00", "0.13"},
        {us, 3.14159, "0.0", "3.1"},           {de, 3.14159, "0.0", "3,1"},
        {us, 7, "00", "07"},                   {us, 123, "00", "123"},
        {us, 5, "000", "005"},                 {us, 1.005, "F2", "1.01"},
        {us, 12.3, "F", "12.30"},              {us, 1234.5, "#,##0.00", "1,234.50"},
        {us, 0.1234, "P", "12.34%"},           {de, 0.5, "P0", "50\xC2\xA0%"},
        {us, -0.04, "0.0", "0.0"},             {us, -0.4, "0", "0"},                 // no sign on a zero
        {us, 0.1 + 0.2, "", "0.30000000000000004"}, {de, 2.5, "G", "2,5"},
        {us, 1e15, "R", "1E+15"},              {us, 42, "D", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " as " << c.format << " in " << c.culture.name());
        EXPECT_EQ(c.culture.Format(c.value, c.format), c.text);
    }
}

TEST(NumberFormat, IntegersAndFloatsKeepTheirOwnForms)
{
    const CultureInfo us = NumberCulture("en-US");
    EXPECT_EQ(us.Format(std::int64_t{-1234567}, "N0"), "-1,234,567");
    EXPECT_EQ(us.Format(std::int64_t{7}, "D3"), "007");
    // The value is 2^53 + 1, which a double cannot hold; a conversion would end in 992.
    EXPECT_EQ(us.Format(std::int64_t{9007199254740993}, ""), "9007199254740993") << "no detour through double";
    EXPECT_EQ(us.Format(0.1f, ""), "0.1");
    // Widened to double, 1.005f is about 1.004999995 and would give 1.00; its own shortest digits
    // are 1.005.
    EXPECT_EQ(us.Format(1.005f, "F2"), "1.01") << "rounded from the float's own digits";
    EXPECT_EQ(NumberCulture("de-DE").Format(0.25f, "G"), "0,25");
}

TEST(NumberFormat, DefaultTextIsShortestRoundTripWithExponentsAtTheEdges)
{
    struct Case { double value; std::string_view text; };
    // Plain digits are used below 1E+15 and down to 0.0001; beyond that an exponent of at least
    // two digits appears, as in 1E-05. Negative zero keeps its sign here, unlike in the custom
    // formats above.
    const Case cases[] = {{0.1, "0.1"}, {1.0 / 3.0, "0.3333333333333333"}, {100, "100"},
                          {123456789012345.0, "123456789012345"},
                          {1e15, "1E+15"}, {1.5e300, "1.5E+300"}, {0.0001, "0.0001"}, {0.00001, "1E-05"},
                          {-0.0, "-0"}, {std::numeric_limits<double>::infinity(), "Infinity"},
                          {-std::numeric_limits<double>::infinity(), "-Infinity"}, {std::nan(""), "NaN"}};
    for (const Case& c : cases) EXPECT_EQ(DefaultText(c.value), c.text) << c.text;
    EXPECT_EQ(DefaultText(0.1f), "0.1");
    // The largest float. Printed as a double it would show the longer 3.4028234663852886E+38.
    EXPECT_EQ(DefaultText(3.4028235e38f), "3.4028235E+38");
    EXPECT_EQ(DefaultText(true), "True");
    EXPECT_EQ(DefaultText(false), "False");
}

TEST(FormatComposite, ItemsFormatsAlignmentAndBraces)
{
    const CultureInfo us = NumberCulture("en-US");
    EXPECT_EQ(FormatComposite(us, "{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(FormatComposite(us, "{0:N0} coins", 1234567), "1,234,567 coins");
    EXPECT_EQ(FormatComposite(us, "{0:00}:{1:00}", 5, 7), "05:07");
    EXPECT_EQ(FormatComposite(us, "{0:0.0} km", 12.345f), "12.3 km");
    EXPECT_EQ(FormatComposite(NumberCulture("de-DE"), "{0:0.0} km", 12.345f), "12,3 km");
    // A positive width aligns right and a negative one left: "ab" in 5 gets three spaces before
    // it, 7 in -4 gets three after it.
    EXPECT_EQ(FormatComposite(us, "[{0,5}|{1,-4}]", "ab", 7), "[   ab|7   ]");
    EXPECT_EQ(FormatComposite(us, "{{literal}} {0}", true), "{literal} True");
    EXPECT_EQ(FormatComposite(us, "{1}{0}{1}", std::string("a"), "b"), "bab");
    EXPECT_EQ(FormatComposite(us, "{0} {1:N2}", 1.5, 2.0), "1.5 2.00");
}

TEST(FormatComposite, MalformedItemsStayAsText)
{
    const CultureInfo us = NumberCulture("en-US");
    // Only one argument is given, so item 2 stays as written while item 0 is still filled in.
    EXPECT_EQ(FormatComposite(us, "{2} and {0}", 1), "{2} and 1");
    EXPECT_EQ(FormatComposite(us, "{x} {0", 1), "{x} {0");
    EXPECT_EQ(FormatComposite(us, "{0,x}", 1), "{0,x}");
    EXPECT_EQ(FormatComposite(us, "no items"), "no items");
    EXPECT_EQ(FormatComposite(us, "{0}"), "{0}");
}

TEST(ParseInvariant, FloatsAndIntegers)
{
    struct FloatCase { std::string_view text; bool ok; double value; };
    // Outer spaces and a leading plus are fine, but a comma is not accepted as a separator. "inf"
    // and "0x10" are forms that strtod would take, so they guard against simply handing the text
    // to it.
    const FloatCase floats[] = {{"1.5", true, 1.5}, {" -2.25e2 ", true, -225}, {"+3", true, 3}, {".5", true, 0.5},
                                {"1e-3", true, 0.001}, {"Infinity", true, INFINITY}, {"-Infinity", true, -INFINITY},
                                {"1,5", false, 0}, {"", false, 0}, {"abc", false, 0}, {"1.5x", false, 0},
                                {"inf", false, 0}, {"--1", false, 0}, {"0x10", false, 0}};
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        // No case expects -7, so any write by a failed parse shows up.
        double precise = -7;
        EXPECT_EQ(TryParseDoubleInvariant(c.text, precise), c.ok);
        EXPECT_EQ(precise, c.ok ? c.value : -7) << "a failed parse leaves the value alone";
        float single = -7;
        EXPECT_EQ(TryParseFloatInvariant(c.text, single), c.ok);
        if (c.ok) {
            EXPECT_EQ(single, static_cast<float>(c.value));
        }
    }
    // NaN is unequal to itself, so it cannot go in the table and needs isnan.
    float nan = 0;
    EXPECT_TRUE(TryParseFloatInvariant("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
    float tooLarge = 0;
    // 1e50 fits a double but exceeds the float range of about 3.4e38; it must fail rather than
    // become infinity.
    EXPECT_FALSE(TryParseFloatInvariant("1e50", tooLarge));

    std::int32_t number = 0;
    // The lowest int has no positive counterpart, so a parser that reads the digits as a positive
    // int and then negates would reject it.
    EXPECT_TRUE(TryParseIntInvariant(" -2147483648 ", number));
    EXPECT_EQ(number, INT32_MIN);
    EXPECT_FALSE(TryParseIntInvariant("2147483648", number));
    EXPECT_FALSE(TryParseIntInvariant("1.0", number));
    EXPECT_FALSE(TryParseIntInvariant("-", number));
    std::int64_t big = 0;
    EXPECT_TRUE(TryParseLongInvariant("+9223372036854775807", big));
    EXPECT_EQ(big, INT64_MAX);
}
