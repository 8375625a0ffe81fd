// The networked car's calls on the wire: sizes, string presence, round trips and what a peer's bytes may not do.
#include "multiplayer/car/NetCarMessages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/net_payload.h"

namespace {
// A tick of eleven distinct floats: four, one, then two vectors of three. They take 44 bytes on
// the wire, and since no two values are equal, a swapped field shows up in the round trip.
TickResult SampleTick()
{
    return {{1, 2, 3, 4}, 12.5f, {0.5f, -1, 20}, {0.1f, 0.2f, -0.3f}};
}
}  // namespace

TEST(NetCarMessages, PayloadSizesAreThoseOfTheWireLayout)
{
    // A full state is 1 flag byte, 44 bytes of tick and two vectors of 12 bytes, 69 in all.
    // Without the pose it is 1 + 44 = 45.
    EXPECT_EQ(NetCarMessages::Encode(NetCarState{SampleTick(), true, {1, 2, 3}, {0, 90, 0}}).size(), 69u);
    EXPECT_EQ(NetCarMessages::Encode(NetCarState{SampleTick()}).size(), 45u);
    EXPECT_EQ(NetCarMessages::Encode(NetCarRespawn{{1, 2, 3}, {0, 180, 0}}).size(), 24u);
    // One byte for the flag, 12 for the position and 16 for the quaternion.
    EXPECT_EQ(NetCarMessages::Encode(NetCarPause{true, {1, 2, 3}, Quaternion::identity()}).size(), 29u);
    // The id is compared with a literal because a check against the constant alone would still
    // pass if the constant changed, and peers would then no longer understand each other.
    EXPECT_EQ(NetCarCall::UpdateVehicle_ServerRpc_Full, 2350588317u);
    const NetCarMessages::Call* full = NetCarMessages::Find(2350588317u);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->ownerOnly);
    EXPECT_EQ(full->relayedAs, NetCarCall::UpdateVehicle_ClientRpc_Full);
    EXPECT_FALSE(NetCarMessages::Find(NetCarCall::GetSyncVars_ServerRpc)->ownerOnly);
    EXPECT_FALSE(NetCarMessages::Find(NetCarCall::DestroyDummyServerRpc)->ownerOnly);
    // An unknown id yields null, so a caller handling ids from the network must test the result
    // before using it.
    EXPECT_EQ(NetCarMessages::Find(12345), nullptr);
}

TEST(NetCarMessages, AnEmptyNicknameIsAPresentStringOfNoUnitsAndAMissingOneHasPresenceZero)
{
    const Bytes empty = NetCarMessages::Encode(NetCarSyncVars{std::string(), {}, CarID::none, std::string()});
    const Bytes missing = NetCarMessages::Encode(NetCarSyncVars{});
    // A present string costs 1 presence byte and a 4 byte count even when empty. With 16 bytes of
    // colour and 4 of car id that makes 30 bytes, against 22 when both strings are missing.
    EXPECT_EQ(empty.size(), 5u + 16 + 4 + 5);
    EXPECT_EQ(missing.size(), 1u + 16 + 4 + 1);
    EXPECT_EQ(empty[0], 1);
    EXPECT_EQ((Bytes(empty.begin() + 1, empty.begin() + 5)), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(missing[0], 0);
    EXPECT_EQ(NetCarMessages::DecodeSyncVars(empty)->nickName, std::string());
    EXPECT_EQ(NetCarMessages::DecodeSyncVars(missing)->nickName, std::nullopt);
}

TEST(NetCarMessages, EveryCallRoundTrips)
{
    // The nickname holds a character outside ASCII, so the text conversion is tested in both
    // directions.
    const NetCarSyncVars values{"Owl042 ü", {0.1f, 0.2f, 0.3f, 1}, CarID::car_007, R"({"wheelID":"w1"})"};
    const auto sync = NetCarMessages::DecodeSyncVars(NetCarMessages::Encode(values));
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->nickName, values.nickName);
    EXPECT_EQ(sync->playerColor, values.playerColor);
    EXPECT_EQ(sync->carID, CarID::car_007);
    EXPECT_EQ(sync->customSet, values.customSet);

    const auto info = NetCarMessages::DecodeConnectionInfo(
        NetCarMessages::Encode(NetCarConnectionInfo{"testServerID", "testAllocationID", 99}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->serverID, "testServerID");
    EXPECT_EQ(info->allocationID, "testAllocationID");
    EXPECT_EQ(info->numPlayers, 99);

    const NetCarState fullState{SampleTick(), true, {1, 2, 3}, {4, 5, 6}};
    const auto state = NetCarMessages::DecodeState(NetCarMessages::Encode(fullState), true);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->tick, fullState.tick);
    EXPECT_EQ(state->position, fullState.position);
    EXPECT_EQ(state->rotation, fullState.rotation);
    // The caller states which form it expects, and the flag inside the payload must agree with it.
    EXPECT_FALSE(NetCarMessages::DecodeState(NetCarMessages::Encode(fullState), false)) << "a full one is not short";

    const auto respawn = NetCarMessages::DecodeRespawn(NetCarMessages::Encode(NetCarRespawn{{1, 2, 3}, {0, 90, 0}}));
    ASSERT_TRUE(respawn);
    EXPECT_EQ(respawn->rotation, (Vector3{0, 90, 0}));
    // The rotation has unit length, as 0.36 + 0.64 = 1, unlike the all-zero one that is refused
    // further down.
    const auto pause = NetCarMessages::DecodePause(NetCarMessages::Encode(NetCarPause{true, {1, 2, 3}, {0, 0.6f, 0, 0.8f}}));
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->isKinematic);
    EXPECT_EQ(pause->rot.y, 0.6f);
    const auto emoji = NetCarMessages::DecodeEmoji(NetCarMessages::Encode(NetCarEmoji{"smile", "<sprite=3>"}));
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->chatEmoji, "<sprite=3>");
    const auto dummy = NetCarMessages::DecodeDummy(NetCarMessages::Encode(NetCarDummy{CarID::car_003, std::nullopt}));
    ASSERT_TRUE(dummy);
    EXPECT_EQ(dummy->carId, CarID::car_003);
    EXPECT_TRUE(NetCarMessages::IsWellFormed(NetCarCall::DestroyDummyServerRpc, {}));
}

TEST(NetCarMessages, APeersBadBytesAreDropped)
{
    // Only two bytes follow the count, so it has to be checked against what is left in the payload
    // before anything is read or reserved.
    Bytes hugeCount = {1, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};   // 2^31 - 1 code units announced
    EXPECT_FALSE(NetCarMessages::DecodeEmoji(hugeCount));
    // Read as a signed 32-bit count, these four bytes are -1.
    Bytes negative = {1, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    EXPECT_FALSE(NetCarMessages::DecodeEmoji(negative));

    Bytes state = NetCarMessages::Encode(NetCarState{SampleTick()});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Bytes withNan = state;
    // Skips the flag byte and the first four floats, so the NaN lands in the fifth float, which
    // was 12.5.
    std::memcpy(withNan.data() + 1 + 16, &nan, 4);
    EXPECT_FALSE(NetCarMessages::DecodeState(withNan, false));
    EXPECT_FALSE(NetCarMessages::DecodeState(Bytes(state.begin(), state.end() - 1), false)) << "truncated";
    // The decoder must consume the payload exactly: 44 bytes are too few and 46 too many for a
    // short state.
    state.push_back(0);
    EXPECT_FALSE(NetCarMessages::DecodeState(state, false)) << "trailing byte";

    // An all-zero quaternion has no length to normalise by and describes no rotation, although
    // each of its numbers is finite.
    const Bytes zeroRotation = NetCarMessages::Encode(NetCarPause{false, {}, {0, 0, 0, 0}});
    EXPECT_FALSE(NetCarMessages::DecodePause(zeroRotation));
    // This call is known but takes no arguments, so one extra byte makes it malformed. The next
    // check has a fitting payload but an unknown id.
    EXPECT_FALSE(NetCarMessages::IsWellFormed(NetCarCall::GetSyncVars_ServerRpc, Bytes{0}));
    EXPECT_FALSE(NetCarMessages::IsWellFormed(777, {}));
}
