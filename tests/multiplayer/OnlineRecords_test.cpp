// The shared records of online play: room codes, default nicknames, the connection payload and the settings.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "multiplayer/car/NetworkManagerSingleton.h"
#include "multiplayer/match/ClientConnectionData.h"
#include "multiplayer/match/MatchTicketProperties.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/NameGenerator.h"
#include "multiplayer/match/ServerTools.h"
#include "multiplayer/match/UserConnectionData.h"
#include "platform/encoding.h"
#include "platform/utc_clock.h"

namespace {
// The optional from FromCivil is dereferenced unchecked, so callers must pass a day and time that
// exist in March 2026.
std::int64_t UtcAt(int day, int hour, int minute)
{
    return *FromCivil({.year = 2026, .month = 3, .day = day, .hour = hour, .minute = minute});
}
}  // namespace

TEST(ServerTools, CodesAreSixBase64CharactersValidOnlyInTheirHourAndEvery32HoursAfter)
{
    // 10:59 is the last minute of its hour. That makes the checks below sharp: 10:00 lies 59
    // minutes earlier in the same hour and passes, while 11:00 is one minute later and fails.
    const std::int64_t madeAt = UtcAt(10, 10, 59);
    // Zero, a negative number and both ends of the 32-bit range are tried, so sign extension or a
    // shift of the random part cannot upset the length or the check bits unnoticed.
    for (const std::int32_t random : {0, -1, 123456789, INT32_MIN, INT32_MAX}) {
        const std::string code = ServerTools::GeneratePrivateRoomPass(random, madeAt);
        SCOPED_TRACE(code);
        ASSERT_EQ(code.size(), 6u);
        // Six characters hold 36 bits, which is no whole number of bytes. "A" adds six zero bits
        // and "=" the padding, so the eight characters decode to five bytes: four full ones and
        // the code's last four bits at the top of the fifth.
        EXPECT_TRUE(Encoding::Base64Decode(code + "A=").value.has_value());
        EXPECT_TRUE(ServerTools::CheckValidPrivateRoomPass(code, madeAt));
        EXPECT_TRUE(ServerTools::CheckValidPrivateRoomPass(code, UtcAt(10, 10, 0)));
        EXPECT_FALSE(ServerTools::CheckValidPrivateRoomPass(code, UtcAt(10, 11, 0)));
        EXPECT_FALSE(ServerTools::CheckValidPrivateRoomPass(code, UtcAt(12, 17, 59)));   // 31 hours on
        // From 10:00 on the 10th to 18:00 on the 11th is 24 + 8 = 32 hours, so the hour kept in
        // the code has come round to the same value.
        EXPECT_TRUE(ServerTools::CheckValidPrivateRoomPass(code, UtcAt(11, 18, 30)));    // 32 hours on
    }
    EXPECT_TRUE(ServerTools::UnitTest());
}

TEST(ServerTools, AWrongCheckBitOrAMalformedCodeIsRefused)
{
    const std::int64_t now = UtcAt(10, 4, 0);
    const std::string code = ServerTools::GeneratePrivateRoomPass(0x5A5A5A40, now);
    ASSERT_TRUE(ServerTools::CheckValidPrivateRoomPass(code, now));
    // The sixth character carries the upper two bits of byte 4's check nibble: flipping one breaks a check bit.
    Bytes bytes = *Encoding::Base64Decode(code + "A=").value;
    // 0x80 is the top bit of the fifth byte, bit 32 counted from the start of the code. The sixth
    // character covers bits 30 to 35, so the change survives the cut back to six characters.
    bytes[4] ^= 0x80;
    const std::string flipped = Encoding::Base64Encode(bytes).substr(0, 6);
    EXPECT_FALSE(ServerTools::CheckValidPrivateRoomPass(flipped, now));
    // The first three have the wrong length. The last two are six characters long, so it is their
    // characters that must get them refused.
    for (const char* bad : {"", "abcde", "abcdefg", "ab-de!", "ab de="})
        EXPECT_FALSE(ServerTools::CheckValidPrivateRoomPass(bad, now)) << bad;
    // Bits are counted from the least significant one, which is bit 0.
    EXPECT_EQ(ServerTools::GetBit(0b10000000, 7), 1);
    EXPECT_EQ(ServerTools::GetBit(0b10000000, 6), 0);
}

TEST(NameGenerator, HashesNameAnAnimalAndThreeDigits)
{
    // The digits are the hash's remainder by 1000, padded to three places. The names fit a cycle
    // of 22 animals: 22 leaves 0 for Ant, 23 leaves 1 for Bear and 131 leaves 21 for Zebra.
    EXPECT_EQ(NameGenerator::NameOfHash(22), "Ant022");
    EXPECT_EQ(NameGenerator::NameOfHash(-23), "Bear023");
    // INT32_MIN has no positive counterpart in 32 bits, so its sign stays and the remainder by
    // 1000 is -648.
    EXPECT_EQ(NameGenerator::NameOfHash(INT32_MIN), "Zebra-648");
    EXPECT_EQ(NameGenerator::NameOfHash(21 + 22 * 5), "Zebra131");
    EXPECT_EQ(NameGenerator::GetName("0f8fad5b-d9cb-469f-a165-70867728950e"),
              NameGenerator::GetName("0f8fad5b-d9cb-469f-a165-70867728950e"));
}

TEST(ClientConnectionData, ThePayloadIsCompactJsonAndAPeersPayloadIsChecked)
{
    const Bytes payload = ClientConnectionData{"abc"}.ToPayload();
    EXPECT_EQ(AsText(payload), R"({"playerId":"abc"})");
    EXPECT_EQ(ClientConnectionData::FromPayload(payload)->playerId, "abc");

    // 64 characters is the longest id accepted; the list below adds one more "p" to reach 65.
    const std::string longest(64, 'p');
    EXPECT_TRUE(ClientConnectionData::FromPayload(AsByteView(R"({"playerId":")" + longest + "\"}")));
    // Each entry breaks one thing: an empty id, an overlong id, a number for the id, an array at
    // the top, text that is no JSON, a missing brace, and a valid id in a payload padded with 300
    // spaces.
    for (const std::string& bad : {std::string(R"({"playerId":""})"), R"({"playerId":")" + longest + "p\"}",
                                  std::string(R"({"playerId":7})"), std::string(R"(["abc"])"), std::string("abc"),
                                  std::string(R"({"playerId":"abc")"),
                                  R"({"playerId":"abc","pad":")" + std::string(300, ' ') + "\"}"})
        EXPECT_FALSE(ClientConnectionData::FromPayload(AsByteView(bad))) << bad;
}

TEST(OnlineRecords, SettingsFleetsTicketsAndTheLocalPlayer)
{
    MultiplayerSettings settings;
    EXPECT_EQ(settings.maxNumPlayers, 20);
    EXPECT_EQ(settings.GetFleetID(), "") << "no fleets";
    // The lower-case entry comes first to show that the name is matched by exact case. Of the two
    // that match, the first in the list wins.
    settings.fleets = {{"zuno_production", "lower"}, {"ZUNO_Production", "fleet-1"}, {"ZUNO_Production", "fleet-2"}};
    EXPECT_EQ(settings.GetFleetID(FleetName::ZUNO_Production), "fleet-1");

    EXPECT_EQ(MatchTicketProperties{}.Checklist(), "public");
    // A room code replaces the word "public" as the checklist, whatever the queue.
    EXPECT_EQ((MatchTicketProperties{QueueName::freeMode, "Ab3+/z"}.Checklist()), "Ab3+/z");
    EXPECT_EQ(EnumName(QueueName::DevBQueue), "DevBQueue");

    UserConnectionData user;
    EXPECT_TRUE(user.userName.empty());
    EXPECT_EQ(user.userColor.a, 0.0f);
    int raised = 0;
    // The counter's address serves as the listener's key.
    user.UserNameChanged.Add(EventKey::Explicit(&raised), [&](const std::string&) { ++raised; });
    user.SetUserName("Owl042");
    user.SetUserName("Owl042");
    EXPECT_EQ(raised, 2) << "the same name raises the change again";
}

TEST(OnlineRecords, ASecondNetworkManagerDestroysItself)
{
    GameHarness game;
    NetworkManagerSingleton& first = game->CreateGameObject("NetworkManager").AddComponent<NetworkManagerSingleton>();
    game->CreateGameObject("NetworkManager").AddComponent<NetworkManagerSingleton>();
    // The second manager's removal needs a frame to take effect before the objects are counted.
    game.frames(1);
    EXPECT_EQ(NetworkManagerSingleton::instance, &first);
    EXPECT_EQ(game->FindObjectsOfType<NetworkManagerSingleton>().size(), 1u);
}
