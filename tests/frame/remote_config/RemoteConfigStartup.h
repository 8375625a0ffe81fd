// The start-up of the remote configuration under test: a game harness whose game host carries the local
// default texts and a stand-in for the service, which forwards to a real client (scripted or over HTTP) built
// once the engine exists, and can refuse set-defaults, hold fetches or report a status of its own.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "../startup/StartupFixture.h"
#include "RunUntil.h"
#include "content/setup/PersistentManagers.h"
#include "frame/FirebaseRemoteConfig.h"
#include "frame/RemoteConfig.h"
#include "frame/RemoteConfigClockLink.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "platform/http.h"
#include "platform/remote_config.h"

class StandInService final : public RemoteConfigService {
public:
    RemoteConfigCallResult SetDefaults(std::map<std::string, std::string, std::less<>> values,
                                       std::function<void()> done) override
    {
        ++setDefaultsCalls;
        if (const Engine* host = GameHost::TryEngine()) setDefaultsTimes.push_back(host->time().realtimeSinceStartup());
        if (refuseSetDefaults > 0) {
            --refuseSetDefaults;
            return {"the service is not ready"};
        }
        return inner->SetDefaults(std::move(values), std::move(done));
    }
    void Fetch(double cacheExpirationSeconds, FetchDone done) override
    {
        expiries.push_back(cacheExpirationSeconds);
        if (holdFetches) {
            held.emplace_back(cacheExpirationSeconds, std::move(done));
            return;
        }
        inner->Fetch(cacheExpirationSeconds, std::move(done));
    }
    // Lets the held fetches reach the service now.
    void ReleaseHeld()
    {
        holdFetches = false;
        for (auto& [expiry, done] : std::exchange(held, {})) inner->Fetch(expiry, std::move(done));
    }
    void Activate(std::function<void(bool)> done) override { inner->Activate(std::move(done)); }
    RemoteConfigValue GetValue(std::string_view key) const override { return inner->GetValue(key); }
    RemoteConfigFetchStatus LastFetchStatus() const override { return reportStatus.value_or(inner->LastFetchStatus()); }
    RemoteConfigFailureReason LastFailureReason() const override { return inner->LastFailureReason(); }
    std::int64_t LastFetchTime() const override { return inner->LastFetchTime(); }

    std::unique_ptr<RemoteConfigService> inner;
    int refuseSetDefaults = 0;
    int setDefaultsCalls = 0;
    std::vector<double> setDefaultsTimes;   // real time since start-up of every call
    bool holdFetches = false;
    std::vector<std::pair<double, FetchDone>> held;
    std::vector<double> expiries;
    std::optional<RemoteConfigFetchStatus> reportStatus;
};

struct RemoteConfigStartup : StartupFixture {
    using Values = std::map<std::string, std::string, std::less<>>;

    static void SetUpTestSuite() { texts = new LocalDefaultTextsLoad(LoadLocalDefaultTexts(TORVANE_ASSETS_DIR)); }
    static void TearDownTestSuite() { delete texts; }

    void TearDown() override
    {
        // The HTTP workers post to the engine's queue: they stop before the engine goes.
        service.inner.reset();
        http.reset();
        StartupFixture::TearDown();
    }
    GameHostParts Parts() override
    {
        GameHostParts parts = StartupFixture::Parts();
        parts.remoteConfig = &service;
        parts.remoteConfigTexts = texts;
        return parts;
    }

    // The next run of the game on the same data folder: a fresh engine and fresh static state.
    void NextRun()
    {
        service.inner.reset();
        http.reset();
        StopEngine();
        service = StandInService{};
        states.clear();
        StartEngine();
    }
    std::size_t LogCount(const std::string& message) const
    {
        std::size_t count = 0;
        for (const LogEntry& entry : game->engine().log().Recent()) count += entry.message == message ? 1 : 0;
        return count;
    }

    // The client answers each fetch with the next queued reply; a template with `values` when given.
    ScriptedRemoteConfigSource& UseScripted(std::optional<Values> values = std::nullopt, RemoteConfigSettings settings = {})
    {
        auto source = std::make_unique<ScriptedRemoteConfigSource>(engine().mainThread());
        ScriptedRemoteConfigSource& scripted = *source;
        if (values) scripted.Queue(Template(std::move(*values)));
        service.inner = std::make_unique<RemoteConfigClient>(std::move(source), engine().mainThread(), engine().log(),
                                                             std::move(settings));
        return scripted;
    }
    void UseHttp(const std::string& url, double timeoutSeconds)
    {
        http = std::make_unique<HttpClient>(engine().mainThread(), engine().log());
        service.inner = std::make_unique<RemoteConfigClient>(MakeHttpRemoteConfigSource(*http, url, timeoutSeconds),
                                                             engine().mainThread(), engine().log(), RemoteConfigSettings{});
    }
    static RemoteConfigReply Template(Values values, std::int64_t version = 1)
    {
        RemoteConfigReply reply;
        reply.kind = RemoteConfigReply::Kind::Template;
        reply.value.version = version;
        reply.value.parameters = std::move(values);
        return reply;
    }
    static RemoteConfigReply Failure(RemoteConfigFailureReason reason)
    {
        RemoteConfigReply reply;
        reply.reason = reason;
        reply.error = "scripted failure";
        return reply;
    }

    // RemoteConfig started on its own, one frame on: the local set in use.
    RemoteConfig& StartRemoteConfig()
    {
        RemoteConfig& config = game->Spawn<RemoteConfig>();
        config.Initialize(nullptr);
        game->frames(1);
        return config;
    }
    // The fetcher after a crash reporter that came up (or not).
    FirebaseRemoteConfig& StartFetcher(bool crashReporterReady = true)
    {
        CrashlyticsInit::IsFirebaseInitialized =
            crashReporterReady ? CrashlyticsInit::FirebaseState::Ready : CrashlyticsInit::FirebaseState::NotSet;
        FirebaseRemoteConfig& fetcher = game->Spawn<FirebaseRemoteConfig>();
        fetcher.Initialize(nullptr);
        return fetcher;
    }
    // The post-consent services as the game's managers object lists them, started as after the consent.
    InitializationController& StartPostConsentServices()
    {
        InitializationController& controller = game->Spawn<InitializationController>();
        for (const ManagerRow& row : PostCoppaServiceRows()) {
            GameObject& object = engine().CreateGameObject(row.objectName, controller.transform());
            row.addTo(object);
            controller.postCoppaServices.emplace_back(object);
        }
        game->frames(2);
        controller.InitPostCoppaServices();
        return controller;
    }

    // Frames with short real pauses, for work on other threads (the crash reporter's check, HTTP requests).
    bool RunUntil(const std::function<bool()>& done, double wallSeconds = 20.0)
    {
        const auto doneAfterFrames = [&] {
            if (done()) return true;
            game->frames(1);
            return false;
        };
        return ::RunUntil(doneAfterFrames, wallSeconds);
    }

    // Every state the fetcher enters from now on, in order.
    void RecordStates()
    {
        FirebaseRemoteConfig::StatusChanged.Add(EventKey::Explicit(this),
                                                [this](FirebaseRemoteConfig::InnerState, FirebaseRemoteConfig::InnerState now) {
                                                    states.push_back(now);
                                                });
    }

    std::size_t CountReports(const std::string& kind) const
    {
        std::size_t count = 0;
        for (const ReportLine& line : Report()) count += line.kind == kind ? 1 : 0;
        return count;
    }

    static inline LocalDefaultTextsLoad* texts = nullptr;
    StandInService service;
    std::unique_ptr<HttpClient> http;
    std::vector<FirebaseRemoteConfig::InnerState> states;
};
