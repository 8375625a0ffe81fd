/*
 * Writes records to bytes with WriteRecord, reads them back with ReadRecord and compares, then
 * checks that ForEachField walks the same fields. FullGarage supplies a record filled with telling
 * values, and the tests either read its bytes back or search them as text. A read gives a value
 * that may be absent plus an error text, so the tests assert the value before they use it.
 */
#include "platform/record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sample_records.h"

namespace {
// Sets each field away from its default, the unsaved _dirty and cache included, so that both a
// field lost on the way and a field saved by mistake show up.
Garage FullGarage()
{
    Garage g;
    g._dirty = true;
    g.version = 9;
    g._owned = true;
    g._money = -123456;
    g._bigMoney = std::numeric_limits<std::int64_t>::min();
    g._meters = -0.0f;
    g._precise = 1.0 / 3.0;
    g._name = "Caf\xC3\xA9 \0 null"; // embedded characters survive
    // Assigning a literal ends at its first zero byte, so this push_back is what gives the saved
    // name a zero: six bytes of UTF-8 text, then the zero.
    g._name.push_back('\0');
    g._finish = Finish::Chrome;
    g._paint = {0.1f, 0.2f, 0.3f, 1.0f, Finish::Gloss};
    g._skins = {"skin_a", "", "skin_c"};
    g._order = {3, 1, 2};
    g._flags = {true, false, true};
    g._paints = {{1, 0, 0, 1, Finish::Matte}, {0, 1, 0, 1, Finish::Chrome}};
    g._grid = {{1, 2}, {}, {3}};
    g._paintById = {{5, {0.5f, 0.5f, 0.5f, 1, Finish::Gloss}}, {-1, {}}};
    g._counters = {{"a", 1}, {"b", 1LL << 40}};
    g._token = "token";
    g._lastVisit = Stamp{638000000000000000};
    g.cache = "rebuilt";
    return g;
}

bool Contains(const Bytes& bytes, std::string_view text)
{
    return AsText(bytes).find(text) != std::string_view::npos;
}
}  // namespace

TEST(Record, EveryFieldKindRoundTrips)
{
    const Garage original = FullGarage();
    const Bytes bytes = WriteRecord(original);
    const RecordRead<Garage> read = ReadRecord<Garage>(bytes);
    ASSERT_TRUE(read.value) << read.error;
    const Garage& g = *read.value;
    EXPECT_EQ(g.version, 9);
    EXPECT_TRUE(g._owned);
    EXPECT_EQ(g._money, -123456);
    EXPECT_EQ(g._bigMoney, original._bigMoney);
    EXPECT_TRUE(std::signbit(g._meters)) << "negative zero is kept";
    EXPECT_EQ(g._precise, original._precise);
    EXPECT_EQ(g._name, original._name);
    EXPECT_EQ(g._finish, Finish::Chrome);
    EXPECT_EQ(g._paint, original._paint);
    EXPECT_EQ(g._skins, original._skins);
    EXPECT_EQ(g._order, original._order);
    EXPECT_EQ(g._flags, original._flags);
    EXPECT_EQ(g._paints, original._paints);
    EXPECT_EQ(g._grid, original._grid);
    EXPECT_EQ(g._paintById, original._paintById);
    EXPECT_EQ(g._counters, original._counters);
    EXPECT_EQ(g._token, original._token);
    EXPECT_EQ(g._lastVisit, original._lastVisit);
    EXPECT_EQ(WriteRecord(g), bytes) << "writing what was read gives the same bytes";
}

TEST(Record, FieldsMarkedNotSerialisedAreLeftOut)
{
    const Bytes bytes = WriteRecord(FullGarage());
    EXPECT_FALSE(Contains(bytes, "_dirty"));
    EXPECT_FALSE(Contains(bytes, "cache"));
    EXPECT_FALSE(Contains(bytes, "rebuilt"));
    const RecordRead<Garage> read = ReadRecord<Garage>(bytes);
    ASSERT_TRUE(read.value);
    EXPECT_FALSE(read.value->_dirty);
    EXPECT_TRUE(read.value->cache.empty());
}

TEST(Record, BaseClassFieldsComeFirstAndTheTypeTagAndVersionAreWritten)
{
    const Bytes bytes = WriteRecord(FullGarage());
    const std::string_view text = AsText(bytes);
    EXPECT_TRUE(text.starts_with("TVRC"));
    EXPECT_LT(text.find("Garage_DAO"), text.find("version"));
    EXPECT_LT(text.find("version"), text.find("_owned"));
    EXPECT_LT(text.find("_owned"), text.find("_lastVisit"));
}

TEST(Record, AbsentOptionalAndEmptyContainersRoundTrip)
{
    Garage empty;
    const RecordRead<Garage> read = ReadRecord<Garage>(WriteRecord(empty));
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_FALSE(read.value->_token);
    EXPECT_TRUE(read.value->_skins.empty());
    EXPECT_TRUE(read.value->_paintById.empty());
    EXPECT_EQ(read.value->_paint, Paint{});
}

TEST(Record, NestingWithinTheDepthLimitReads)
{
    Tree root;
    Tree* node = &root;
    // Each step gives the current node two children and goes down into the second, ten levels in
    // all. The pointer stays valid because a vector is not resized again once the walk has entered
    // it.
    for (int level = 0; level < 10; ++level) {
        node->children.resize(2);
        node = &node->children[1];
    }
    const RecordRead<Tree> read = ReadRecord<Tree>(WriteRecord(root));
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->children.size(), 2u);
}

TEST(ForEachField, WalksSerialisedFieldsInDeclarationOrderBaseFirst)
{
    Garage garage = FullGarage();
    std::vector<std::string> names;
    ForEachField(garage, [&](std::string_view name, auto&) { names.emplace_back(name); });
    // One field from BaseRecord plus 17 from Garage; a nested Paint counts as one, and _dirty and
    // cache are not walked.
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(names.front(), "version");
    EXPECT_EQ(names[1], "_owned");
    EXPECT_EQ(names.back(), "_lastVisit");
    EXPECT_EQ(SerializedFieldCount(garage), names.size());

    ForEachField(garage, [](std::string_view name, auto& field) {
        // The lambda is compiled for each field type, and the assignment may exist only where the
        // field is an int32_t. version has that type too, so the name must still be compared.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::int32_t>)
            if (name == "_money") field = 77;
    });
    EXPECT_EQ(garage._money, 77);

    const Garage& constant = garage;
    int consts = 0;
    ForEachField(constant, [&](std::string_view, auto& field) {
        // decltype(field) is a reference, which is itself not const, so the reference is removed
        // before the test; each const field then adds 1.
        consts += std::is_const_v<std::remove_reference_t<decltype(field)>>;
    });
    EXPECT_EQ(consts, 18) << "a const record hands out const fields";
}
