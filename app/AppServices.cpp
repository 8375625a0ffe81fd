#include "AppServices.h"

#include <chrono>
#include <thread>
#include <utility>

#include "Backends.h"
#include "DriveStart.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/photo/UIPhotoMode.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "GameScript.h"
#include "HeadlessRunner.h"
#include "ScriptButtons.h"
#include "ScriptRunner.h"
#include "ScriptedInput.h"
#include "OnlinePlay.h"
#include "TransferPacing.h"
#include "multiplayer/car/NetVehicleLink.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "multiplayer/match/OnlineTemplates.h"
#include "platform/netobjects.h"
#include "platform/online_match.h"
#include "WindowRunner.h"
#include "content/Content.h"
#include "content/setup/AudioSetup.h"
#include "frame/BuildFlavour.h"
#include "frame/Constants.h"
#include "frame/GameHost.h"
#include "frame/ManagerDebug.h"
#include "frame/analytics/IPLocationUtil.h"
#include "frame/InternetTimeUtility.h"
#include "frame/OnlineServicesSettings.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/analytics_collector.h"
#include "platform/low_memory_watch.h"
#include "platform/asset_packs.h"
#include "platform/audio_files.h"
#include "platform/crash_reporter.h"
#include "platform/culture.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/deep_links.h"
#include "platform/desktop_notifications.h"
#include "platform/push.h"
#include "platform/games_services.h"
#include "platform/http.h"
#include "platform/immediate_gui.h"
#include "platform/links.h"
#include "platform/localisation.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/purchases.h"
#include "platform/online_services.h"
#include "platform/remote_config.h"
#include "platform/render_backend.h"
#include "platform/resources.h"
#include "platform/share.h"
#include "platform/ui_toolkit.h"
#include "playerdata/social/GamesServiceSettings.h"
#include "playerdata/social/AbstractSocialController.h"
#include "playerdata/social/LeaderboardPanel.h"
#include "playerdata/social/ManagerLeaderboard.h"
#include "frame/ManagerDeepLinkIOS.h"
#include "frame/FirebaseCloudMessaging.h"
#include "RunEnd.h"
#include "playerdata/cloud/AbstractCloudController.h"
#include "playerdata/cloud/CloudManager.h"
#include "playerdata/SaveCipherSettings.h"
#include "playerdata/SaveGameReset.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/TSTrafficSpawner.h"

#ifndef TORVANE_VERSION_TEXT
#define TORVANE_VERSION_TEXT "0.0.0"
#endif
#ifndef TORVANE_PACKS_DIR
#define TORVANE_PACKS_DIR "packs"
#endif

namespace {
constexpr const char* kPrefsFileName = "prefs.json";
constexpr const char* kProtectedPrefsFileName = "protected_prefs.json";
constexpr const char* kTranslationsFolder = "localization";
constexpr const char* kSoundsFolder = "sounds";
constexpr const char* kRemoteConfigCacheFile = "remote_config_cache.json";
constexpr const char* kOnlineSessionKey = "online_session_token";
constexpr int kHeadlessRandomSeed = 20261227;
constexpr double kQuitUploadSeconds = 2.0;   // the last moment an upload under way gets at the game's end

// The internet time and the reachability probe ask the services app on this machine instead of the public
// servers.
void UseLocalServices(const std::string& baseUrl)
{
    InternetTimeUtility::defaultTimeServers = {baseUrl + "/time"};
    InternetTimeUtility::INTERNET_REQUEST_SERVER = baseUrl + "/reachability";
}

// The city's traffic cars that are out on the roads now.
int ActiveTrafficCars()
{
    const TSTrafficSpawner* spawner = TSTrafficSpawner::MainInstance();
    if (!spawner) return 0;
    int active = 0;
    for (const Ref<TSTrafficAI>& car : spawner->TrafficCars()) {
        if (car && car->gameObject().activeInHierarchy()) ++active;
    }
    return active;
}

void ResetSavedGame(Engine& engine, const std::string& dataDir)
{
    const SaveGameReset::Result reset =
        SaveGameReset::DeleteSavedGame(FileSystem(dataDir), engine.settings().applicationIdentifier);
    for (const std::string& error : reset.errors) engine.log().Error("Saved game reset: " + error);
    engine.log().Info("Saved game reset: deleted " + std::to_string(reset.deleted.size()) +
                      " files of the saved game in " + dataDir);
}

// The device's culture when the platform knows it, else the invariant one.
CultureInfo DeviceCulture(const std::string& locale)
{
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return CultureInfo::Invariant();
    CultureLoad loaded = CultureInfo::FromName(name);
    return loaded.value ? *loaded.value : CultureInfo::Invariant();
}

// The engine's real time since start-up, which the local services time their delays by.
auto RealSeconds(const Engine& engine)
{
    return [&engine] { return engine.time().realtimeSinceStartup(); };
}

// The compass heading of the driven car, for the script's steer lines: 0 along +z (north), 90 along +x (east).
std::optional<float> DrivenCarHeading()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    const CarStatus_ActionPhase* car = driver ? driver->currentActionPhaseCarStatus.get() : nullptr;
    if (!car) return std::nullopt;
    const Vector3 forward = car->transform().forward();
    return Mathf::Repeat(Mathf::Atan2(forward.x, forward.z) * Mathf::Rad2Deg, 360.0f);
}

// Parse problems are log lines: the run goes on with the lines that read.
std::unique_ptr<ScriptRunner> LoadScript(const std::string& path, const std::string& text, Engine& engine,
                                         ScriptedInput& input)
{
    GameScriptParse parsed = ParseGameScript(text);
    for (const std::string& error : parsed.errors) engine.log().Error(path + " " + error, "Script");
    engine.log().Info(path + ": " + std::to_string(parsed.actions.size()) + " actions", "Script");
    auto press = [&engine](std::string_view objectName) { return PressButtonNamed(engine, objectName); };
    auto runner = std::make_unique<ScriptRunner>(engine, input, press, std::move(parsed.actions));
    runner->SetDaytimeHandler(
        [&engine](int minutes) { return UIPhotoMode::ShowTimeOfDay(engine, static_cast<float>(minutes) / 60.0f); });
    runner->SetHeadingReader(DrivenCarHeading);
    return runner;
}
}  // namespace

struct AppServices::GamesServicesLoan {
    explicit GamesServicesLoan(LocalGamesServices* service)
    {
        ManagerLeaderboard::leaderboardController.service = service;
        AbstractSocialController::service = service;
        AbstractCloudController::service = service;
    }
    ~GamesServicesLoan()
    {
        ManagerLeaderboard::leaderboardController.service = nullptr;
        AbstractSocialController::service = nullptr;
        AbstractCloudController::service = nullptr;
    }
    GamesServicesLoan(const GamesServicesLoan&) = delete;
    GamesServicesLoan& operator=(const GamesServicesLoan&) = delete;
};

AppServices::AppServices(AppOptions runOptions, const std::vector<std::string>& commandLine)
    : options(std::move(runOptions))
{
    if (!options.servicesUrl.empty()) UseLocalServices(options.servicesUrl);
    EngineSettings settings;
    settings.dataDir = options.dataDir;
    settings.versionText = TORVANE_VERSION_TEXT;
    settings.commandLine = commandLine;
    engine = std::make_unique<Engine>(settings);
    // A headless run is a repeatable one: the same arguments and script give the same game, traffic included.
    if (options.headless) engine->random().InitState(kHeadlessRandomSeed);
    // Before anything reads the data folder's files.
    if (options.resetSave) ResetSavedGame(*engine, options.dataDir);
    BuildFilesAndNetwork();
    BuildStores();
    BuildDeviceServices();
    BuildOnlineServices();
    AttachGameHost();
}

// The session token is kept in the protected store, so that a later run signs the same player in again.
void AppServices::BuildOnlineServices()
{
    OnlineMatchSettings settings;
    settings.servicesUrl = options.servicesUrl.empty() ? OnlineServicesSettings::kDefaultServicesUrl : options.servicesUrl;
    settings.timeoutSeconds = OnlineServicesSettings().requestTimeoutSeconds;
    settings.loadSessionToken = [prefs = protectedPrefs.get()] { return prefs->GetString(kOnlineSessionKey); };
    settings.saveSessionToken = [prefs = protectedPrefs.get()](const std::string& token) {
        prefs->SetString(kOnlineSessionKey, token);
        prefs->Save();
    };
    onlineMatch = MakeHttpOnlineMatch(*http, engine->log(), std::move(settings));
    onlineLayer = std::make_unique<NetObjects>(engine->log());
    OnlineTemplates::RegisterClient(*onlineLayer);
    NetVehicleLink::RegisterClient(*onlineLayer, *engine);   // after the shared templates: the car's replaces the bare one
    ClientMultiplayEntryPoint::Attach(onlineMatch.get(), onlineLayer.get());
}

// The engine outlives the crash reporter (members go in reverse order): it must stop reporting to it first.
AppServices::~AppServices()
{
    ClientMultiplayEntryPoint::Attach(nullptr, nullptr);   // the layer and the services go before the engine's objects
    if (onlineLayer) onlineLayer->Shutdown();
    if (engine) engine->SetNonFatalReporter(nullptr);
    ManagerDeepLinkIOS::platform = nullptr;
    FirebaseCloudMessaging::platform = nullptr;
}

void AppServices::BuildFilesAndNetwork()
{
    crashReporter = std::make_unique<CrashReporter>(options.dataDir);
    engine->SetNonFatalReporter([reporter = crashReporter.get()](const std::string& type, const std::string& message,
                                                                 const std::string& where) {
        reporter->RecordNonFatal(type, message, where);
    });
    files = std::make_unique<FileSystem>(options.dataDir);
    prefs = std::make_unique<Prefs>(Files::Combine(options.dataDir, kPrefsFileName), engine->log());
    http = std::make_unique<HttpClient>(engine->mainThread(), engine->log());
    if (options.headless) http->AnswerInLockstep();
    const SaveCipherSettings& cipher = SaveCipherSettings::Build();
    protectedPrefs = std::make_unique<ProtectedPrefs>(Files::Combine(options.dataDir, kProtectedPrefsFileName),
                                                      cipher.key, cipher.iv, engine->log());
    // A headless run has no one to show a link to: the link goes to the log.
    links = options.headless ? MakeLoggingLinkOpener(engine->log()) : MakeSystemLinkOpener(engine->log());
    share = std::make_unique<LocalShareSheet>(engine->log());
}

void AppServices::BuildStores()
{
    BuildAdsNetwork();
    Engine* clockEngine = engine.get();
    LocalAnalyticsSettings analyticsSettings{
        .dataDir = options.dataDir,
        .clock = [clockEngine] {
            return AnalyticsStamp{clockEngine->time().frameCount(), clockEngine->time().realtimeSinceStartup()};
        },
        .keys = Constants::AmplitudeKeys(),
        .productSink = {},
        .appSink = {}};
    if (!options.analyticsUrl.empty()) {
        analyticsCollector = std::make_unique<AnalyticsCollector>(AnalyticsCollector::Settings{.url = options.analyticsUrl},
                                                                  engine->log());
        analyticsSettings.productSink = analyticsCollector->Sink(AnalyticsCollector::Stream::Product);
        analyticsSettings.appSink = analyticsCollector->Sink(AnalyticsCollector::Stream::App);
    }
    productAnalytics = MakeLocalProductAnalytics(analyticsSettings, engine->log());
    appAnalytics = MakeLocalAppAnalytics(analyticsSettings, engine->log());
    // With a services app the online services are up once it answers; the store and the online play both wait.
    if (options.servicesUrl.empty()) onlineServices = MakeLocalOnlineServices(engine->mainThread());
    else onlineServices = MakeHttpOnlineServices(*http, engine->mainThread(), options.servicesUrl,
                                                 OnlineServicesSettings{}.requestTimeoutSeconds);
    // The local store: its delay, cancellations, failures and signing key come from the data folder's settings.
    LocalStoreSettings storeDefaults;
    storeDefaults.realSeconds = RealSeconds(*engine);
    purchases = MakeLocalPurchaseStore(engine->mainThread(), engine->log(), options.dataDir,
                                       ReadLocalStoreSettings(options.dataDir, storeDefaults, engine->log()));
    // With a services address the receipts are checked there, with the store's public key.
    if (!options.servicesUrl.empty()) {
        receiptServer = MakeHttpReceiptServer(*http, options.servicesUrl + kReceiptVerifyPath,
                                              OnlineServicesSettings{}.requestTimeoutSeconds);
    }
    // The services app's games service, signed in as the run's account; without its address sign-in fails at once.
    gamesServices = MakeLocalGamesServices(*http, engine->mainThread(), engine->log(),
                                           {.servicesUrl = options.servicesUrl, .account = options.gamesAccount});
    gamesServicesLoan = std::make_unique<GamesServicesLoan>(gamesServices.get());
    // A window shows a board the game asks for as a panel of its top ten; a headless run only logs it.
    if (!options.headless) {
        gamesServices->SetBoardDisplay(
            [service = gamesServices.get()](const std::string& boardId) { LeaderboardPanel::ShowBoard(*service, boardId); });
    }
    engine->applicationQuitting.Add(this, &AppServices::LetTheCloudUploadFinish);
}

// The save at the game's end starts an upload of the cloud copy: it gets a last moment to go through before
// the scenes unload, the main thread turning (and, on simulated time, the answers coming in) meanwhile.
void AppServices::LetTheCloudUploadFinish()
{
    const auto uploading = [] {
        const CloudManager* cloud = CloudManager::instance();
        return cloud && cloud->saving;
    };
    if (!uploading()) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                 std::chrono::duration<double>(kQuitUploadSeconds));
    gamesServices->EndRequestsBy(deadline);
    while (uploading() && std::chrono::steady_clock::now() < deadline) {
        if (options.headless) http->AwaitAnswers();
        else std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine->mainThread().Drain();
    }
    if (uploading()) engine->log().Warning("The cloud copy's upload did not end in time; it is left for the next run");
}

// With a services address the ads network is the services app's, scripted by its settings; without one it is
// the in-process one, scripted by the data folder's settings. Either logs every call and event to the data folder.
void AppServices::BuildAdsNetwork()
{
    if (!options.servicesUrl.empty()) {
        ads = MakeServicesAdsNetwork(engine->mainThread(), engine->log(), *http,
                                     {.baseUrl = options.servicesUrl,
                                      .logPath = Files::Combine(options.dataDir, kAdsLogFile),
                                      .realSeconds = RealSeconds(*engine)});
        return;
    }
    LocalAdsSettingsRead adsSettings = ReadLocalAdsSettings(options.dataDir);
    if (!adsSettings.error.empty()) engine->log().Error("Ads: " + adsSettings.error);
    adsSettings.settings.realSeconds = RealSeconds(*engine);
    ads = MakeLocalAdsNetwork(engine->mainThread(), engine->log(), std::move(adsSettings.settings));
}

void AppServices::BuildDeviceServices()
{
    device = std::make_unique<Device>();
    // Services on this machine are reached without any other network: the game must not wait for one.
    if (!options.servicesUrl.empty() && IsLoopbackUrl(options.servicesUrl)) device->CountLoopbackAsNetwork(true);
    const std::string deviceLocale = DeviceLocaleFromEnvironment();
    culture = std::make_unique<CultureSettings>(DeviceCulture(deviceLocale));
    const std::string assetsDir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    GamesServiceSettings::Read(Files::Combine(assetsDir, GamesServiceSettings::kAssetPath), engine->log()).Apply();
    if (IsDeveloperBuild()) {
        ManagerDebug::buildData =
            BuildCreatorProperties::Read(Files::Combine(assetsDir, BuildCreatorProperties::kAssetPath), engine->log());
    }
    localisation = std::make_unique<LocalisationPackage>(Files::Combine(assetsDir, kTranslationsFolder), deviceLocale,
                                                         engine->log());
    // Downloads land in the data folder's packs/: from the services app with --services-url, else from the
    // build's pack archives at the rate pack_store.json sets.
    assetPacks = OpenLocalAssetPackStore(engine->mainThread(), engine->log(),
                                         Files::Combine(assetsDir, kAssetPacksFolder), options.dataDir,
                                         RealSeconds(*engine),
                                         AssetPackDownloads{TORVANE_PACKS_DIR, options.servicesUrl, http.get()});
    OnlineServicesSettings onlineServices;
    if (!options.servicesUrl.empty()) onlineServices.servicesUrl = options.servicesUrl;
    // Without a services address the country lookup has no endpoint and fails at once.
    IPLocationUtil::urls = options.servicesUrl.empty() ? std::vector<std::string>{} : onlineServices.IpLookupUrls();
    remoteConfig = std::make_unique<RemoteConfigClient>(
        MakeHttpRemoteConfigSource(*http, onlineServices.RemoteConfigUrl(), onlineServices.requestTimeoutSeconds),
        engine->mainThread(), engine->log(),
        RemoteConfigSettings{Files::Combine(options.dataDir, kRemoteConfigCacheFile), {}});
    remoteConfigTexts = std::make_unique<LocalDefaultTextsLoad>(LoadLocalDefaultTexts(assetsDir));
    // The launch link, and the links a second game on the same data folder hands over while this one runs.
    deepLinks = std::make_unique<DeepLinks>(options.deepLink);
    ManagerDeepLinkIOS::platform = deepLinks.get();
    CloseAtRunEnd(ListenForDeepLinks(options.dataDir, *deepLinks, engine->mainThread(), engine->log()));
    // Push messages from the services app; one sent before the start waits there, then here for the game's listener.
    push = std::make_unique<PushMessaging>();
    FirebaseCloudMessaging::platform = push.get();
    pushClient = std::make_unique<PushClient>(engine->mainThread(), engine->log(), *push,
                                              PushClientSettings{.servicesUrl = options.servicesUrl, .dataFolder = options.dataDir});
    // A windowed game that lacks focus shows a notification on the desktop; a headless one logs it.
    if (!options.headless) {
        desktopNotifications = std::make_unique<DesktopNotifications>(
            engine->log(), [engine = engine.get()] { return engine->isFocused(); }, MakeSessionBusNotificationSink("Torvane"));
        pushClient->SetNotificationDisplay(
            [display = desktopNotifications.get()](const PushNotification& notification) { return display->Show(notification); });
    }
    pushClient->Start();
    for (const std::string& problem : remoteConfigTexts->errors) {
        engine->log().Error("Remote configuration: " + problem);
    }
}

void AppServices::AttachGameHost()
{
    host = std::make_unique<GameHostScope>(GameHostParts{.engine = engine.get(),
                                                         .crashReporter = crashReporter.get(),
                                                         .prefs = prefs.get(),
                                                         .files = files.get(),
                                                         .http = http.get(),
                                                         .culture = culture.get(),
                                                         .localisation = localisation.get(),
                                                         .device = device.get(),
                                                         .remoteConfig = remoteConfig.get(),
                                                         .remoteConfigTexts = remoteConfigTexts.get(),
                                                         .protectedPrefs = protectedPrefs.get(),
                                                         .links = links.get(),
                                                         .ads = ads.get(),
                                                         .share = share.get(),
                                                         .assetPacks = assetPacks.get(),
                                                         .analytics = {.app = appAnalytics.get(),
                                                                       .product = productAnalytics.get()},
                                                         .purchases = purchases.get(),
                                                         .onlineServices = onlineServices.get(),
                                                         .receiptServer = receiptServer.get()});
}

bool AppServices::Install(AppBackends& backends, std::string& whyNot)
{
    if (!InstallBackends(*engine, options, backends, whyNot)) return false;
    AddPhysics(*engine);
    engine->AddSystem(std::make_unique<LowMemoryWatch>(*engine));
    if (IsDeveloperBuild()) ImmediateGui::Install(*engine, *RenderWorld::Of(*engine));   // debug panels
    const std::string soundsDir =
        options.assetsDir.empty() ? DefaultSoundsDir() : Files::Combine(options.assetsDir, kSoundsFolder);
    // A device that plays nothing needs the clips' lengths, not their samples.
    AudioSystem* audio = Audio(*engine);
    const ClipSamples kept = audio && !audio->backend().playsSamples() ? ClipSamples::LengthOnly : ClipSamples::Decoded;
    RegisterAudioClips(Resources::Of(*engine), soundsDir, engine->log(), kept);
    RegisterAudioPackClips(Resources::Of(*engine), soundsDir, engine->log(), kept);
    RegisterContent(*engine);
    if (!options.drive.empty()) {
        const GameMode mode = ParseEnum<GameMode>(options.drive).value_or(GameMode::Free);
        engine->AddSystem(std::make_unique<DriveStart>(*engine, mode));
    }
    auto online = std::make_unique<OnlinePlay>(*engine, *onlineLayer, options.online);
    onlinePlay = online.get();
    engine->AddSystem(std::move(online));
    return true;
}

int AppServices::Run(AppBackends& backends, const TextRead& scriptText)
{
    scriptedInput = std::make_unique<HeadlessScriptedInput>(*engine);
    if (scriptText.value) script = LoadScript(options.scriptPath, *scriptText.value, *engine, *scriptedInput);
    engine->scenes().LoadScene(FirstSceneName());
    const auto advanceScript = [this] {
        if (script) script->Advance(engine->time().unscaledTime());
    };
    if (backends.window) return ReportScriptEnd(RunWindowed(*engine, *backends.window, options, advanceScript, ActiveTrafficCars));
    // On simulated time an answer from the network, or a crash reporter's check, lands at the frame after its
    // request, in the order of the requests, not whenever the wall clock lets it, so the run stays repeatable.
    TransferPacing pacing(kHeadlessFrameSeconds);
    const auto beforeHeadlessFrame = [this, &advanceScript, &pacing] {
        pacing.BeforeFrame(assetPacks->TransferUnderWay() || (onlinePlay && onlinePlay->InMatchWindow()));
        http->AwaitAnswers();
        crashReporter->AwaitChecks();
        advanceScript();
    };
    return ReportScriptEnd(RunHeadless(*engine, options, beforeHeadlessFrame, ActiveTrafficCars));
}

int AppServices::ReportScriptEnd(int exitCode)
{
    if (script) script->ReportUnfinished();
    return exitCode;
}
