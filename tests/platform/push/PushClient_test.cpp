// The game's push client against the services app's push routes on 127.0.0.1. Waits are bounded polls of the
// main-thread queue: the client polls on its own worker over real sockets.
#include <gtest/gtest.h>

#include "PushService.h"
#include "RunUntil.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/push.h"
#include "platform/support/temp_folder.h"

namespace {

// A real server on a free port with the push service behind it, and a client on the same folder
// throughout. Listeners append to tokens and messages, which change only when Wait drains the
// main-thread queue, so the test reads them without a lock.
struct PushFixture {
    PushFixture()
    {
        ServiceRoutes routes;
        service.Register(routes);
        server = std::make_unique<ServicesServer>(std::move(routes));
        // Port 0 lets the system choose a free port; Url asks the server which one it got.
        EXPECT_EQ(server->Start(0), "");
        // The addresses of the two lists serve as distinct listener keys.
        push.AddTokenListener(EventKey::Explicit(&tokens), [this](const std::string& token) { tokens.push_back(token); });
        push.AddMessageListener(EventKey::Explicit(&messages), [this](const PushMessage& message) { messages.push_back(message); });
    }
    ~PushFixture()
    {
        // The client goes first, so its worker is not left polling a server that has stopped.
        client.reset();
        server->Stop();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
    void StartClient()
    {
        // Every start uses the same folder, so calling this again after a reset acts as the next
        // run of the game.
        client = std::make_unique<PushClient>(mainThread, log, push, PushClientSettings{.servicesUrl = Url(), .dataFolder = folder.path()});
        client->Start();
    }
    bool Wait(const std::function<bool()>& done)
    {
        // Draining inside the condition is what delivers the client's messages; without it the
        // wait would run out after 10 seconds.
        return RunUntil([&] { mainThread.Drain(); return done(); }, 10.0);
    }
    // Calls the service directly, without HTTP; only the client's side goes over the socket.
    ServiceResponse Send(const std::string& body) { return service.Send(ServiceRequest{"POST", "/push/send", {}, body}); }

    TempFolder folder;
    ServicesSettings settings;
    PushService service{settings};
    std::unique_ptr<ServicesServer> server;
    MainThreadQueue mainThread;
    Logger log;
    PushMessaging push;
    std::vector<std::string> tokens;
    std::vector<PushMessage> messages;
    std::unique_ptr<PushClient> client;
};

// What was sent before the game started reaches it once it has registered; the token is kept for the next run,
// which registers no new device; a message sent while a poll waits comes at once, not at the poll's end.
TEST(PushClient, MessagesSentBeforeTheStartAndWhileAPollWaitsReachTheGame)
{
    PushFixture fixture;
    // No "to" is given and no device is registered yet, so the service has to keep the message
    // until one is.
    ASSERT_EQ(fixture.Send(R"({"notification": {"title": "Gift", "body": "A car"}, "data": {"free_car": "car_005"}})").status, 200);
    fixture.StartClient();
    // Waits for both, because the token and the message reach their listeners separately.
    ASSERT_TRUE(fixture.Wait([&] { return fixture.messages.size() == 1 && fixture.tokens.size() == 1; }));
    const PushMessage& first = fixture.messages[0];
    EXPECT_EQ(first.senderId, kDefaultPushSenderId) << "the app's own sender when none is named";
    ASSERT_TRUE(first.notification);
    EXPECT_EQ(first.notification->title, "Gift");
    EXPECT_EQ(first.data, (std::vector<std::pair<std::string, std::string>>{{"free_car", "car_005"}}));
    // No display is set here, so the notification goes to the log.
    EXPECT_TRUE(fixture.log.Contains("Notification: Gift"));
    const TextRead kept = Files::ReadAllText(fixture.folder / "push_token.txt");
    ASSERT_TRUE(kept.value);
    EXPECT_EQ(*kept.value, fixture.tokens[0]);

    // The raw string is closed and reopened around the token to put it into the JSON.
    ASSERT_EQ(fixture.Send(R"({"to": ")" + fixture.tokens[0] + R"(", "sender_id": "someone", "data": {"k": "v"}})").status, 200);
    // Wait gives up after 10 seconds, so a message held until the end of a 25-second poll would
    // fail here.
    ASSERT_TRUE(fixture.Wait([&] { return fixture.messages.size() == 2; })) << "well before the 25 s poll ends";
    EXPECT_EQ(fixture.messages[1].senderId, "someone");
    EXPECT_FALSE(fixture.messages[1].notification);

    fixture.client.reset();   // stops while a poll waits
    fixture.StartClient();
    // Addressed to the token of the first run, so it arrives only if the new client polls with
    // that same token.
    ASSERT_EQ(fixture.Send(R"({"to": ")" + fixture.tokens[0] + R"(", "data": {"again": "1"}})").status, 200);
    ASSERT_TRUE(fixture.Wait([&] { return fixture.messages.size() == 3; })) << "the kept token polls again";
    // The token listener was not called again, so the count is still that of the first run.
    EXPECT_EQ(fixture.tokens.size(), 1u) << "no new registration";
}

TEST(PushClient, TheServiceRefusesWhatIsNotAMessageAndPollsOfUnknownDevices)
{
    PushFixture fixture;
    // 400 is for bodies of the wrong shape: an array, a notification that is not an object, a data
    // value or sender that is not a text. A well-formed message to an unknown device gives 404. An
    // empty data object is still a message.
    const std::pair<std::string, int> cases[] = {
        {"[1]", 400},
        {R"({"notification": "hi"})", 400},
        {R"({"data": {"free_car": 5}})", 400},
        {R"({"sender_id": 7})", 400},
        {R"({"to": "nobody", "data": {}})", 404},
        {R"({"data": {}})", 200},
    };
    for (const auto& [body, status] : cases) EXPECT_EQ(fixture.Send(body).status, status) << body;
    const ServiceRequest poll{"GET", "/push/poll", {}, "", "token=nobody"};
    // The same unknown device gets 401 here and 404 above: as a poll's token it fails to identify
    // the caller, as an address it is merely not found.
    EXPECT_EQ(fixture.service.Poll(poll).status, 401);
}

TEST(PushClient, ANotificationTheDisplayShowsIsNotLogged)
{
    PushFixture fixture;
    fixture.StartClient();
    std::vector<std::string> shown;
    // The return value tells the client whether the notification was shown. False for "No bus"
    // makes the client fall back to the log. The display is set before anything is sent, so it
    // sees both messages.
    fixture.client->SetNotificationDisplay([&shown](const PushNotification& n) { shown.push_back(n.title); return n.title == "Shown"; });
    ASSERT_EQ(fixture.Send(R"({"notification": {"title": "Shown", "body": ""}})").status, 200);
    ASSERT_EQ(fixture.Send(R"({"notification": {"title": "No bus", "body": ""}})").status, 200);
    // The game receives both messages either way; the display decides only about the log.
    ASSERT_TRUE(fixture.Wait([&] { return fixture.messages.size() == 2; }));
    EXPECT_EQ(shown, (std::vector<std::string>{"Shown", "No bus"}));
    EXPECT_FALSE(fixture.log.Contains("Notification: Shown"));
    EXPECT_TRUE(fixture.log.Contains("Notification: No bus"));
}

}  // namespace
