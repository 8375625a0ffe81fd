// The game executable: builds the engine and the platform objects once, attaches them to the game host,
// registers the content, loads the first scene and runs.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "Backends.h"
#include "DriveStart.h"
#include "GameScript.h"
#include "HeadlessRunner.h"
#include "AnalyticsSender.h"
#include "QuitSignals.h"
#include "ScriptButtons.h"
#include "ScriptRunner.h"
#include "ScriptedInput.h"
#include "WindowRunner.h"
#include "content/Content.h"
#include "frame/BuildFlavour.h"
#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "frame/OnlineServicesSettings.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "platform/audio_files.h"
#include "platform/crash_reporter.h"
#include "platform/culture.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/games_services.h"
#include "playerdata/AbstractSocialController.h"
#include "platform/http.h"
#include "platform/immediate_gui.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/asset_packs.h"
#include "platform/purchases.h"
#include "platform/links.h"
#include "platform/share.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/render_backend.h"
#include "platform/resources.h"
#include "platform/ui_toolkit.h"
#include "platform/physics.h"
#include "playerdata/ManagerLeaderboard.h"
#include "playerdata/SaveCipherSettings.h"
#include "playerdata/SaveGameReset.h"

#ifndef TORVANE_VERSION_TEXT
#define TORVANE_VERSION_TEXT "0.0.0"
#endif

namespace {
constexpr const char* kPrefsFileName = "prefs.json";
constexpr const char* kProtectedPrefsFileName = "protected_prefs.json";
constexpr const char* kTranslationsFolder = "localization";
constexpr const char* kSoundsFolder = "sounds";
constexpr const char* kRemoteConfigCacheFile = "remote_config_cache.json";
constexpr int kHeadlessRandomSeed = 20261227;

// The internet time and the reachability probe ask the services app on this machine instead of the public
// servers.
void UseLocalServices(const std::string& baseUrl)
{
    InternetTimeUtility::defaultTimeServers = {baseUrl + "/time"};
    InternetTimeUtility::INTERNET_REQUEST_SERVER = baseUrl + "/reachability";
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

// A script that cannot be read is a bad argument: the run would not be the one asked for.
TextRead ReadScript(const std::string& path)
{
    if (Files::KindOf(path) == PathKind::None) return {std::nullopt, "the script '" + path + "' does not exist"};
    TextRead text = Files::ReadAllText(path);
    if (!text.value) text.error = "the script cannot be read: " + text.error;
    return text;
}

// Parse problems are log lines: the run goes on with the lines that read.
std::unique_ptr<ScriptRunner> LoadScript(const std::string& path, const std::string& text, Engine& engine,
                                         ScriptedInput& input)
{
    GameScriptParse parsed = ParseGameScript(text);
    for (const std::string& error : parsed.errors) engine.log().Error(path + " " + error, "Script");
    engine.log().Info(path + ": " + std::to_string(parsed.actions.size()) + " actions", "Script");
    auto press = [&engine](std::string_view objectName) { return PressButtonNamed(engine, objectName); };
    return std::make_unique<ScriptRunner>(engine, input, press, std::move(parsed.actions));
}

// Said once at the start: every file of the run would fail on its own, each in its own words, or not at all.
void WarnWhenUnwritable(const std::string& dataDir)
{
    if (::access(dataDir.c_str(), W_OK | X_OK) == 0) return;
    std::fprintf(stderr, "torvane: the data folder '%s' cannot be written (%s): nothing of this run is kept\n",
                 dataDir.c_str(), std::strerror(errno));
}
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const AppOptionsResult parsed = ParseAppOptions(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "torvane: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const AppOptions& options = *parsed.options;
    if (options.showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    const QuitSignals quitSignals;   // before the window: SDL then leaves SIGINT and SIGTERM to the game
    AppBackends backends;   // outlives the engine: its renderer draws on the window's context
    std::string whyNot;
    if (!OpenDisplay(options, backends, whyNot)) {
        std::fprintf(stderr, "torvane: %s.\nThe game needs a display with OpenGL 3.3; without one, run it with --headless\n",
                     whyNot.c_str());
        return 3;
    }
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        std::fprintf(stderr, "torvane: cannot create the data folder '%s': %s\n", options.dataDir.c_str(),
                     error.message().c_str());
        return 2;
    }
    WarnWhenUnwritable(options.dataDir);
    TextRead scriptText;
    if (!options.scriptPath.empty()) scriptText = ReadScript(options.scriptPath);
    if (!scriptText.error.empty()) {
        std::fprintf(stderr, "torvane: %s\n", scriptText.error.c_str());
        return 2;
    }

    if (!options.servicesUrl.empty()) UseLocalServices(options.servicesUrl);
    EngineSettings settings;
    settings.dataDir = options.dataDir;
    settings.versionText = TORVANE_VERSION_TEXT;
    settings.commandLine = arguments;
    Engine engine(settings);
    // A headless run is a repeatable one: the same arguments and script give the same game, traffic included.
    if (options.headless) engine.random().InitState(kHeadlessRandomSeed);
    if (options.resetSave) ResetSavedGame(engine, options.dataDir);
    CrashReporter crashReporter(options.dataDir);
    FileSystem files(options.dataDir);
    Prefs prefs(Files::Combine(options.dataDir, kPrefsFileName), engine.log());
    HttpClient http(engine.mainThread(), engine.log());
    if (options.headless) http.AnswerInLockstep();
    const SaveCipherSettings& cipher = SaveCipherSettings::Build();
    ProtectedPrefs protectedPrefs(Files::Combine(options.dataDir, kProtectedPrefsFileName), cipher.key, cipher.iv,
                                  engine.log());
    // A headless run has no one to show a link to: the link goes to the log.
    const std::unique_ptr<LinkOpener> links =
        options.headless ? MakeLoggingLinkOpener(engine.log()) : MakeSystemLinkOpener(engine.log());
    LocalShareSheet share(engine.log());
    // The in-process ads network: per unit fill, latency, failure and close time from the data folder's settings;
    // every load, show and ad event is a line of its log there.
    LocalAdsSettingsRead adsSettings = ReadLocalAdsSettings(options.dataDir);
    if (!adsSettings.error.empty()) engine.log().Error("Ads: " + adsSettings.error);
    adsSettings.settings.realSeconds = [&engine] { return engine.time().realtimeSinceStartup(); };
    const std::unique_ptr<LocalAdsNetwork> ads =
        MakeLocalAdsNetwork(engine.mainThread(), engine.log(), std::move(adsSettings.settings));
    const std::unique_ptr<AnalyticsService> appAnalytics =
        MakeFileAnalyticsService(Files::Combine(options.dataDir, kAppAnalyticsFileName));
    const std::unique_ptr<AnalyticsService> productAnalytics =
        MakeFileAnalyticsService(Files::Combine(options.dataDir, kProductAnalyticsFileName));
    // The local store: its delay, cancellations, failures and signing key come from the data folder's settings.
    LocalStoreSettings storeDefaults;
    storeDefaults.realSeconds = [&engine] { return engine.time().realtimeSinceStartup(); };
    const std::unique_ptr<PurchaseStore> purchases = MakeLocalPurchaseStore(
        engine.mainThread(), engine.log(), options.dataDir, ReadLocalStoreSettings(options.dataDir, storeDefaults, engine.log()));
    // The boards live in the data folder; the local service logs what it would show.
    const std::unique_ptr<LocalGamesServices> gamesServices =
        MakeLocalGamesServices(engine.mainThread(), engine.log(), options.dataDir);
    ManagerLeaderboard::leaderboardController.service = gamesServices.get();
    AbstractSocialController::service = gamesServices.get();
    const struct GamesServicesDetach {
        ~GamesServicesDetach()
        {
            ManagerLeaderboard::leaderboardController.service = nullptr;
            AbstractSocialController::service = nullptr;
        }
    } gamesServicesDetach;
    Device device;
    // Services on this machine are reached without any other network: the game must not wait for one.
    if (!options.servicesUrl.empty() && IsLoopbackUrl(options.servicesUrl)) device.CountLoopbackAsNetwork(true);
    const std::string deviceLocale = DeviceLocaleFromEnvironment();
    CultureSettings culture(DeviceCulture(deviceLocale));
    const std::string assetsDir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    LocalisationPackage localisation(Files::Combine(assetsDir, kTranslationsFolder), deviceLocale, engine.log());
    const std::unique_ptr<AssetPackStore> assetPacks =
        OpenLocalAssetPackStore(engine.mainThread(), engine.log(), Files::Combine(assetsDir, kAssetPacksFolder),
                                options.dataDir, [&engine] { return engine.time().realtimeSinceStartup(); });
    OnlineServicesSettings onlineServices;
    if (!options.servicesUrl.empty()) onlineServices.servicesUrl = options.servicesUrl;
    RemoteConfigClient remoteConfig(
        MakeHttpRemoteConfigSource(http, onlineServices.RemoteConfigUrl(), onlineServices.requestTimeoutSeconds),
        engine.mainThread(), engine.log(), RemoteConfigSettings{Files::Combine(options.dataDir, kRemoteConfigCacheFile), {}});
    const LocalDefaultTextsLoad remoteConfigTexts = LoadLocalDefaultTexts(assetsDir);
    for (const std::string& problem : remoteConfigTexts.errors) engine.log().Error("Remote configuration: " + problem);
    const GameHostScope host(GameHostParts{.engine = &engine,
                                           .crashReporter = &crashReporter,
                                           .prefs = &prefs,
                                           .files = &files,
                                           .http = &http,
                                           .culture = &culture,
                                           .localisation = &localisation,
                                           .device = &device,
                                           .remoteConfig = &remoteConfig,
                                           .remoteConfigTexts = &remoteConfigTexts,
                                           .protectedPrefs = &protectedPrefs,
                                           .links = links.get(),
                                           .ads = ads.get(),
                                           .share = &share,
                                           .assetPacks = assetPacks.get(),
                                           .analytics = {.app = appAnalytics.get(), .product = productAnalytics.get()},
                                           .purchases = purchases.get()});

    // The one choice of devices: the window's (OpenGL, SDL input) or, headless, the null renderer and scripted
    // input. The interface runs on either.
    if (!InstallBackends(engine, options, backends, whyNot)) {
        std::fprintf(stderr, "torvane: %s.\nThe game needs OpenGL 3.3; without it, run it with --headless\n", whyNot.c_str());
        return 3;
    }
    AddPhysics(engine);
    engine.AddSystem(std::make_unique<AnalyticsSender>());
    if (IsDeveloperBuild()) ImmediateGui::Install(engine, *RenderWorld::Of(engine));   // debug panels
    const std::string soundsDir = options.assetsDir.empty() ? DefaultSoundsDir() : Files::Combine(options.assetsDir, kSoundsFolder);
    RegisterAudioClips(Resources::Of(engine), soundsDir, engine.log());
    RegisterContent(engine);
    if (!options.drive.empty()) {
        engine.AddSystem(std::make_unique<DriveStart>(engine, ParseEnum<GameMode>(options.drive).value_or(GameMode::Free)));
    }
    HeadlessScriptedInput scriptedInput(engine);
    std::unique_ptr<ScriptRunner> script;
    if (scriptText.value) script = LoadScript(options.scriptPath, *scriptText.value, engine, scriptedInput);
    engine.scenes().LoadScene(FirstSceneName());
    const auto advanceScript = [&engine, &script] {
        if (script) script->Advance(engine.time().unscaledTime());
    };
    if (backends.window) return RunWindowed(engine, *backends.window, options, advanceScript);
    // On simulated time an answer from the network, or a crash reporter's check, lands at the frame after its
    // request, in the order of the requests, not whenever the wall clock lets it, so the run stays repeatable.
    const auto beforeHeadlessFrame = [&http, &crashReporter, &advanceScript] {
        http.AwaitAnswers();
        crashReporter.AwaitChecks();
        advanceScript();
    };
    return RunHeadless(engine, options, beforeHeadlessFrame);
}
