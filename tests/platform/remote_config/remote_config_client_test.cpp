/*
 * Drives a RemoteConfigClient through fetching, activating, expiry, failure and restart without a
 * network or a real clock. Replies are queued on a scripted source, a Fetch or Activate is made,
 * and draining the main thread queue delivers the completions. Fetched values stay apart until
 * Activate makes them readable, and both sets are kept in a cache file that the next client loads.
 * The last test covers the source that serves a template from a file.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/remote_config.h"
#include "platform/support/temp_folder.h"

#include <filesystem>

namespace {
constexpr double kTwelveHours = 12 * 3600.0;
// 100 days, or 8,640,000 seconds, which is longer than the 30 days that pass in the offline test.
constexpr double kOfflineExpiry = 2400 * 3600.0;

RemoteConfigReply TemplateReply(std::int64_t version, std::map<std::string, std::string, std::less<>> parameters,
                                std::string etag = "\"v\"")
{
    RemoteConfigReply reply;
    reply.kind = RemoteConfigReply::Kind::Template;
    reply.value.version = version;
    reply.value.etag = std::move(etag);
    reply.value.parameters = std::move(parameters);
    return reply;
}

// Leaves kind and value at their defaults; the tests expect the client to count such a reply as a
// failed fetch.
RemoteConfigReply Failure(RemoteConfigFailureReason reason)
{
    RemoteConfigReply reply;
    reply.reason = reason;
    reply.error = "scripted failure";
    return reply;
}

// A client on a scripted service, a hand-driven clock and a cache file in a temporary folder.
struct ClientFixture : ::testing::Test {
    ClientFixture() { log.SetHandler(std::make_shared<StreamLogHandler>("", false)); }

    // Builds a client over the same cache file, queue and clock, so calling it again stands for a
    // restart. The tests reset client first, because the new client is built before the old one
    // would be replaced, and both would then share the file.
    RemoteConfigClient& Start()
    {
        auto scripted = std::make_unique<ScriptedRemoteConfigSource>(queue);
        // Taken before the move: the client is given the source to own, so this pointer must not
        // be used once that client is reset.
        source = scripted.get();
        // The clock reads now on each call, so a test moves time by changing the member.
        client = std::make_unique<RemoteConfigClient>(std::move(scripted), queue, log,
                                                      RemoteConfigSettings{cacheFile(), [this] { return now; }});
        return *client;
    }
    // Returns nullopt if the completion did not run, which equals none of the expected statuses.
    // The lambda writes to a local, so the queue has to be drained before this returns.
    std::optional<RemoteConfigFetchStatus> FetchNow(double expiry)
    {
        std::optional<RemoteConfigFetchStatus> status;
        client->Fetch(expiry, [&status](RemoteConfigFetchStatus s) { status = s; });
        EXPECT_FALSE(status) << "completions never run inside the call";
        queue.Drain();
        return status;
    }
    bool ActivateNow()
    {
        std::optional<bool> activated;
        client->Activate([&activated](bool a) { activated = a; });
        queue.Drain();
        EXPECT_TRUE(activated);
        return activated.value_or(false);
    }
    std::string cacheFile() const { return folder / "remote_config/cache.json"; }

    // Members are destroyed in reverse order, so the client goes before the log, the queue and the
    // folder that it works with.
    TempFolder folder;
    MainThreadQueue queue;
    Logger log;
    std::int64_t now = 1'700'000'000;
    ScriptedRemoteConfigSource* source = nullptr;
    std::unique_ptr<RemoteConfigClient> client;
};
}  // namespace

TEST_F(ClientFixture, KeysReadFromTheActivatedSetThenTheDefaultsThenAsStatic)
{
    RemoteConfigClient& rc = Start();
    bool defaultsSet = false;
    ASSERT_TRUE(rc.SetDefaults({{"currency_reward", "150"}, {"in_beta", "false"}}, [&] { defaultsSet = true; }).ok());
    EXPECT_FALSE(defaultsSet);
    queue.Drain();
    EXPECT_TRUE(defaultsSet);

    source->Queue(TemplateReply(3, {{"currency_reward", "300"}, {"abtest_store", "{}"}}));
    EXPECT_EQ(FetchNow(kTwelveHours), RemoteConfigFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("currency_reward").text, "150") << "fetched values wait for Activate";
    EXPECT_TRUE(ActivateNow());
    EXPECT_FALSE(ActivateNow()) << "nothing newer to activate";

    const RemoteConfigValue reward = rc.GetValue("currency_reward");
    EXPECT_EQ(reward.source, RemoteConfigValueSource::Remote);
    EXPECT_EQ(reward.AsDouble().value, 300.0);
    EXPECT_EQ(rc.GetValue("in_beta").source, RemoteConfigValueSource::Default);
    EXPECT_EQ(rc.GetValue("nowhere").source, RemoteConfigValueSource::Static);
    // The union of the activated set and the defaults, in sorted order; currency_reward is in both
    // and is listed once.
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"abtest_store", "currency_reward", "in_beta"}));
    EXPECT_EQ(rc.activatedVersion(), 3);
    EXPECT_EQ(rc.LastFetchTime(), now);
}

TEST_F(ClientFixture, TheCacheExpiryDecidesWhetherTheServiceIsAsked)
{
    RemoteConfigClient& rc = Start();
    source->Queue(TemplateReply(1, {{"k", "one"}}, "\"one\""));
    ASSERT_EQ(FetchNow(kTwelveHours), RemoteConfigFetchStatus::Success);
    EXPECT_EQ(source->requests(), 1);
    EXPECT_EQ(source->lastKnownEtag(), "") << "nothing held yet";

    // 11 of the 12 hours have passed. No reply is queued, so a request made here would end in a
    // failure.
    now += 11 * 3600;
    EXPECT_EQ(FetchNow(kTwelveHours), RemoteConfigFetchStatus::Success);
    EXPECT_EQ(source->requests(), 1) << "within the expiry the last fetch answers";

    source->Queue(TemplateReply(2, {{"k", "two"}}, "\"two\""));
    EXPECT_EQ(FetchNow(0), RemoteConfigFetchStatus::Success);
    EXPECT_EQ(source->requests(), 2) << "an expiry of 0 always asks";
    // The tag sent is that of the fetched template, although it has not been activated.
    EXPECT_EQ(source->lastKnownEtag(), "\"one\"");
    EXPECT_EQ(rc.fetchedVersion(), 2);

    now += 13 * 3600;
    RemoteConfigReply unchanged;
    unchanged.kind = RemoteConfigReply::Kind::NotModified;
    source->Queue(unchanged);
    EXPECT_EQ(FetchNow(kTwelveHours), RemoteConfigFetchStatus::Success);
    EXPECT_EQ(source->requests(), 3) << "past the expiry the service is asked again";
    EXPECT_EQ(rc.LastFetchTime(), now) << "an unchanged template counts as fetched now";
    EXPECT_EQ(rc.fetchedVersion(), 2);

    EXPECT_TRUE(ActivateNow());
    source->Queue(TemplateReply(2, {{"k", "two"}}, "\"two\""));
    EXPECT_EQ(FetchNow(0), RemoteConfigFetchStatus::Success);
    EXPECT_FALSE(ActivateNow()) << "the same template in full, by its ETag, is unchanged too";
}

TEST_F(ClientFixture, FailuresKeepWhatIsHeldAndTellTheirReason)
{
    RemoteConfigClient& rc = Start();
    EXPECT_EQ(rc.LastFetchStatus(), RemoteConfigFetchStatus::Failure);
    EXPECT_EQ(rc.LastFailureReason(), RemoteConfigFailureReason::Invalid) << "before any fetch";

    source->Queue(TemplateReply(5, {{"k", "kept"}}));
    FetchNow(0);
    ActivateNow();
    struct Case { RemoteConfigFailureReason reason; };
    for (const Case c : {Case{RemoteConfigFailureReason::Throttled}, Case{RemoteConfigFailureReason::Error}}) {
        source->Queue(Failure(c.reason));
        EXPECT_EQ(FetchNow(0), RemoteConfigFetchStatus::Failure);
        EXPECT_EQ(rc.LastFailureReason(), c.reason);
        EXPECT_EQ(rc.GetValue("k").text, "kept");
    }
    EXPECT_EQ(FetchNow(0), RemoteConfigFetchStatus::Failure) << "a service without a reply";

    // Templates survive in the cache file, so it is removed after the old client is gone and
    // before the next one starts. Otherwise the new client would still hold version 5, and 'not
    // modified' would be a fair answer.
    client.reset();
    std::filesystem::remove(cacheFile());
    Start();
    RemoteConfigReply unchanged;
    unchanged.kind = RemoteConfigReply::Kind::NotModified;
    source->Queue(unchanged);
    EXPECT_EQ(FetchNow(0), RemoteConfigFetchStatus::Failure) << "'not modified' to a client that holds nothing";
}

TEST_F(ClientFixture, AFetchUnderWayAnswersEveryCallerOnce)
{
    RemoteConfigClient& rc = Start();
    // One reply is queued for two calls. The second Fetch comes before the drain and must join the
    // first; a request of its own would find no reply.
    source->Queue(TemplateReply(1, {}));
    int answers = 0;
    rc.Fetch(0, [&](RemoteConfigFetchStatus) { ++answers; });
    EXPECT_EQ(rc.LastFetchStatus(), RemoteConfigFetchStatus::Pending);
    rc.Fetch(0, [&](RemoteConfigFetchStatus) { ++answers; });
    queue.Drain();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(source->requests(), 1);
}

TEST_F(ClientFixture, AnOfflineStartUsesTheLastActivatedSetAndTheKeptFetch)
{
    Start();
    source->Queue(TemplateReply(9, {{"remote_config_version", "12"}}));
    FetchNow(kTwelveHours);
    ActivateNow();
    client.reset();
    EXPECT_TRUE(Files::Exists(cacheFile()));
    EXPECT_FALSE(Files::Exists(cacheFile() + ".tmp"));

    // 30 days is 2,592,000 seconds, inside kOfflineExpiry but far past kTwelveHours.
    now += 30 * 24 * 3600;   // a month later, offline
    RemoteConfigClient& restarted = Start();
    EXPECT_EQ(restarted.GetValue("remote_config_version").text, "12") << "before any fetch of this run";
    EXPECT_EQ(restarted.GetValue("remote_config_version").source, RemoteConfigValueSource::Remote);
    // Would turn the fetch into a failure if the client did ask. Start made a new source, so its
    // request count begins at 0 again.
    source->Queue(Failure(RemoteConfigFailureReason::Error));
    EXPECT_EQ(FetchNow(kOfflineExpiry), RemoteConfigFetchStatus::Success) << "a long expiry accepts the kept fetch";
    EXPECT_EQ(source->requests(), 0);
    EXPECT_FALSE(ActivateNow()) << "the kept fetch was already active";
}

TEST_F(ClientFixture, AKeptFetchFromAheadOfTheClockIsExpired)
{
    // A clock set back, or a damaged cache: a fetch time past now must not count as fresh for ever.
    const std::int64_t kept[] = {1'700'000'000 + 24 * 3600, INT64_MAX, INT64_MIN, 0};
    // With now at 1,700,000,000 the first two times lie ahead of the clock. 0 is 1,700,000,000
    // seconds old, well over the 8,640,000 allowed. For INT64_MIN the age does not fit in an
    // int64_t, so a plain now - fetchTime would overflow.
    for (const std::int64_t fetchTime : kept) {
        SCOPED_TRACE(fetchTime);
        Files::CreateDirectory(folder / "remote_config");
        // The held tag differs from the default one in TemplateReply, so the queued reply counts
        // as a new template.
        const std::string held = R"({"version":1,"etag":"\"e\"","parameters":{"k":"held"}})";
        ASSERT_TRUE(Files::WriteAllText(cacheFile(), R"({"fetched":)" + held + R"(,"fetch_time":)" +
                                                         std::to_string(fetchTime) +
                                                         R"(,"fetched_activated":true,"activated":)" + held + "}"));
        RemoteConfigClient& rc = Start();
        EXPECT_EQ(rc.GetValue("k").text, "held");
        source->Queue(TemplateReply(2, {{"k", "new"}}));
        EXPECT_EQ(FetchNow(kOfflineExpiry), RemoteConfigFetchStatus::Success);
        EXPECT_EQ(source->requests(), 1) << "the service is asked";
        EXPECT_EQ(rc.fetchedVersion(), 2);
        client.reset();
    }
}

TEST_F(ClientFixture, AnUnreadableCacheIsSetAsideAndTheClientStartsEmpty)
{
    Files::CreateDirectory(folder / "remote_config");
    // Broken JSON, then a wrong shape further in, then a root that is no object. From the second
    // round on a .corrupt file is already there, and moving the cache aside must still work.
    for (const char* text : {"{not json", R"({"activated": {"parameters": {"k": 1}}})", "[]"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Files::WriteAllText(cacheFile(), text));
        RemoteConfigClient& rc = Start();
        EXPECT_EQ(rc.GetValue("k").source, RemoteConfigValueSource::Static);
        EXPECT_TRUE(Files::Exists(cacheFile() + ".corrupt"));
        EXPECT_FALSE(Files::Exists(cacheFile()));
        EXPECT_TRUE(log.Contains("set aside"));
        client.reset();
    }
}

TEST_F(ClientFixture, NoCompletionReachesAClientThatIsGone)
{
    RemoteConfigClient& rc = Start();
    source->Queue(TemplateReply(1, {}));
    bool called = false;
    rc.Fetch(0, [&](RemoteConfigFetchStatus) { called = true; });
    rc.Activate([&](bool) { called = true; });
    ASSERT_TRUE(rc.SetDefaults({}, [&] { called = true; }).ok());
    // The three calls are made but their answers are still outstanding. The queue outlives the
    // client, so the Drain below runs whatever was posted, and none of it may reach the callbacks.
    client.reset();
    queue.Drain();
    EXPECT_FALSE(called);
}

TEST(FileRemoteConfigSource, ReadsTheTemplateFileOnEveryRequest)
{
    TempFolder folder;
    MainThreadQueue queue;
    const std::string path = folder / "template.json";
    auto source = MakeFileRemoteConfigSource(path, queue);
    std::vector<RemoteConfigReply> replies;
    // Drains after asking, since the reply comes through the queue, and returns the newest reply.
    // back() needs a list that is not empty, so the source has to answer the first request even
    // when there is no file.
    const auto request = [&](const std::string& etag) {
        source->Request(etag, [&](RemoteConfigReply reply) { replies.push_back(std::move(reply)); });
        queue.Drain();
        return replies.back();
    };
    EXPECT_EQ(request("").kind, RemoteConfigReply::Kind::Failed) << "no file yet";
    ASSERT_TRUE(Files::WriteAllText(path, R"({"version": 3, "parameters": {"in_beta": true}})"));
    const RemoteConfigReply first = request("");
    ASSERT_EQ(first.kind, RemoteConfigReply::Kind::Template);
    EXPECT_EQ(first.value.parameters.at("in_beta"), "true");
    EXPECT_EQ(request(first.value.etag).kind, RemoteConfigReply::Kind::NotModified);
    ASSERT_TRUE(Files::WriteAllText(path, R"({"version": 4, "parameters": {"in_beta": false}})"));
    EXPECT_EQ(request(first.value.etag).kind, RemoteConfigReply::Kind::Template) << "an edit is served at once";
    ASSERT_TRUE(Files::WriteAllText(path, R"({"version": 5, "parameters": )"));
    const RemoteConfigReply broken = request("");
    EXPECT_EQ(broken.kind, RemoteConfigReply::Kind::Failed);
    EXPECT_EQ(broken.reason, RemoteConfigFailureReason::Error);
}
