// The deep-link socket of a running game: a second game on the same data folder hands its link over, a link
// that is too long or holds control characters is refused, a socket left by a killed run is replaced, and the
// socket file goes with the listener.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunUntil.h"
#include "platform/deep_links.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/push.h"
#include "platform/support/temp_folder.h"

namespace {
struct Listening {
    Listening() { links.DeepLinkActivated.Add(EventKey::Explicit(this), [this](std::string link) { heard.push_back(link); }); }
    std::string SocketPath() const { return folder.path() + "/deeplink.sock"; }
    // Drains the main-thread queue until `count` links were heard (or 5 s passed).
    bool Hear(std::size_t count)
    {
        return RunUntil([&] {
            queue.Drain();
            return heard.size() >= count;
        }, 5.0);
    }

    TempFolder folder;
    Logger log;
    MainThreadQueue queue;
    DeepLinks links{""};
    std::vector<std::string> heard;
};
}  // namespace

TEST(DeepLinks, AcceptableLinksAreShortAndFreeOfControlCharacters)
{
    EXPECT_TRUE(IsAcceptableDeepLink("torvane://tle-traffic?from=mail"));
    EXPECT_TRUE(IsAcceptableDeepLink(std::string(kDeepLinkMaxBytes, 'a')));
    EXPECT_FALSE(IsAcceptableDeepLink(std::string(kDeepLinkMaxBytes + 1, 'a')));
    EXPECT_FALSE(IsAcceptableDeepLink(""));
    EXPECT_FALSE(IsAcceptableDeepLink("torvane://a\nb"));
    EXPECT_FALSE(IsAcceptableDeepLink(std::string("torvane://a\x7f", 12)));
}

TEST(DeepLinks, ALinkHandedOverReachesTheRunningGameAndTheSocketIsPrivateAndRemoved)
{
    Listening game;
    EXPECT_FALSE(HandOverDeepLink(game.folder.path(), "torvane://nobody-listens"));
    {
        std::unique_ptr<DeepLinkListener> listener = ListenForDeepLinks(game.folder.path(), game.links, game.queue, game.log);
        ASSERT_TRUE(listener);
        struct stat info{};
        ASSERT_EQ(::stat(game.SocketPath().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_TRUE(HandOverDeepLink(game.folder.path(), std::string(kDeepLinkMaxBytes + 10, 'x')));   // refused there
        EXPECT_TRUE(HandOverDeepLink(game.folder.path(), "torvane://tle-traffic"));
        ASSERT_TRUE(game.Hear(1));
        EXPECT_EQ(game.heard, std::vector<std::string>{"torvane://tle-traffic"});
    }
    EXPECT_FALSE(std::filesystem::exists(game.SocketPath()));
}

TEST(DeepLinks, ASocketLeftByAKilledRunIsReplaced)
{
    Listening game;
    // A bound socket that nobody listens on any more, as a killed run leaves it.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = game.SocketPath();
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);
    std::unique_ptr<DeepLinkListener> listener = ListenForDeepLinks(game.folder.path(), game.links, game.queue, game.log);
    ASSERT_TRUE(listener);
    EXPECT_TRUE(HandOverDeepLink(game.folder.path(), "torvane://again"));
    EXPECT_TRUE(game.Hear(1));
}

TEST(PushMessaging, WhatArrivesBeforeAListenerWaitsForTheFirstOne)
{
    PushMessaging push;
    push.DeliverMessage({"sender", std::nullopt, {{"free_car", "car_005"}}});
    push.DeliverToken("token");
    std::vector<std::string> heard;
    push.AddMessageListener(EventKey::Explicit(&heard, 1), [&](const PushMessage& m) { heard.push_back(m.data[0].second); });
    push.AddTokenListener(EventKey::Explicit(&heard, 2), [&](const std::string& token) { heard.push_back(token); });
    push.RemoveMessageListener(EventKey::Explicit(&heard, 1));
    push.DeliverMessage({"sender", std::nullopt, {{"k", "later"}}});   // waits: no message listener
    EXPECT_EQ(heard, (std::vector<std::string>{"car_005", "token"}));
    EXPECT_EQ(push.WaitingMessages(), 1u);
}

// A hand-over can come before the game listens (early in its start-up): the link waits to be taken, once.
TEST(DeepLinks, ALinkBeforeAnyListenerWaitsToBeTakenOnce)
{
    DeepLinks links{"torvane://launch"};
    for (int i = 0; i < static_cast<int>(DeepLinks::kMostUnheard) + 2; ++i) links.Activate("torvane://early-" + std::to_string(i));
    const std::vector<std::string> unheard = links.TakeUnheard();
    ASSERT_EQ(unheard.size(), DeepLinks::kMostUnheard);
    EXPECT_EQ(unheard.front(), "torvane://early-2") << "the oldest go first";
    EXPECT_EQ(unheard.back(), "torvane://early-17");
    EXPECT_TRUE(links.TakeUnheard().empty());
    std::vector<std::string> heard;
    links.DeepLinkActivated.Add(EventKey::Explicit(&heard), [&heard](std::string link) { heard.push_back(link); });
    links.Activate("torvane://later");
    EXPECT_EQ(heard, std::vector<std::string>{"torvane://later"});
    EXPECT_TRUE(links.TakeUnheard().empty());
}
