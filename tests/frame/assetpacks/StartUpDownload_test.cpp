// The pack loader's start-up pass over a scripted store: the removal after an app update, the 12-hour window, the
// start-up download with its freeze rule, skip button and codes, the HD status code, and the guards between the
// start-up pass and the background download.
#include <gtest/gtest.h>

#include <set>

#include "GameHarness.h"
#include "frame/TimeDataInfo.h"
#include "frame/ManagerScenes.h"
#include "frame/LocalizationManagerImpl.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/ui/UIBundleDownloadMenuPopup.h"
#include "frame/assetpacks/ui/UIBundleDownloadPopup.h"
#include "frame/assetpacks/ui/UIBundleDownloadProgress.h"
#include "platform/ui_toolkit.h"
#include "platform/asset_packs.h"
#include "platform/culture.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/run_wide_state.h"
#include "platform/support/temp_folder.h"
#include "world/quality/SilentBenchManager.h"

namespace {
constexpr std::int64_t kMegabyte = 1024 * 1024;
using Code = DeliveryLoader::DeliveryLoaderError;

// A store whose retrievals the test steers: a pack named in `held` stays retrieving until the test moves it,
// one in `fails` ends as Failed with that code (an empty code too).
struct ScriptedStore : AssetPackStore {
    std::vector<std::string> names{"car_sd_assets", "hd_assets", "car_hd_assets", "megaskins_car_006"};
    std::map<std::string, bool> onDevice{{"car_sd_assets", true}};
    std::set<std::string> held;
    std::map<std::string, std::string> fails;
    std::vector<std::string> calls;
    std::map<std::string, std::shared_ptr<AssetPackRequest>> requests;

    std::vector<std::string> PackNames() const override { return names; }
    bool IsOnDevice(const std::string& name) const override
    {
        const auto found = onDevice.find(name);
        return found != onDevice.end() && found->second;
    }
    std::shared_ptr<AssetPackRequest> Retrieve(const std::string& name) override
    {
        calls.push_back("Retrieve " + name);
        auto request = std::make_shared<AssetPackRequest>();
        requests[name] = request;
        if (held.contains(name)) {
            request->status = AssetPackStatus::Downloading;
            return request;
        }
        if (const auto failure = fails.find(name); failure != fails.end()) {
            request->isDone = true;
            request->status = AssetPackStatus::Failed;
            request->error = failure->second;
            return request;
        }
        Finish(name);
        return request;
    }
    std::shared_ptr<AssetPackOperation> Remove(const std::string& name) override
    {
        calls.push_back("Remove " + name);
        onDevice[name] = false;
        return std::make_shared<AssetPackOperation>(AssetPackOperation{true, true, 0});
    }
    // Answered at once unless `sizesHeld`; then the test answers them with AnswerSizes.
    std::shared_ptr<AssetPackOperation> GetDownloadSize(const std::string& name) override
    {
        auto size = std::make_shared<AssetPackOperation>(AssetPackOperation{!sizesHeld, true, name == "hd_assets" ? 250u * kMegabyte : 0u});
        if (sizesHeld) heldSizes.push_back(size);
        return size;
    }
    void AnswerSizes()
    {
        for (const auto& size : heldSizes) size->isDone = true;
        heldSizes.clear();
    }
    bool sizesHeld = false;
    std::vector<std::shared_ptr<AssetPackOperation>> heldSizes;
    void Finish(const std::string& name)
    {
        AssetPackRequest& request = *requests[name];
        auto contents = std::make_shared<AssetPackContents>();
        contents->name = name;
        request.contents = contents;
        request.downloadProgress = 1.0f;
        request.status = AssetPackStatus::Loaded;
        request.isDone = true;
        onDevice[name] = true;
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

struct StartUp : ::testing::Test {
    TempFolder folder;
    GameHarness game;
    Prefs prefs{folder / "prefs.json", game->log()};
    Device device;
    CultureSettings culture;
    ScriptedStore store;
    std::unique_ptr<GameHostScope> host;
    int ready = 0;

    void SetUp() override
    {
        device.ScriptNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        GameHostParts parts = GameHost::parts();
        parts.assetPacks = &store;
        parts.prefs = &prefs;
        parts.device = &device;
        parts.culture = &culture;
        host = std::make_unique<GameHostScope>(parts);
        SilentBenchManager::benchmarkState = 2;
        DeliveryLoader::BundlesLoaded.Add(EventKey::Explicit(this), [this] { ++ready; });
    }

    // The loader with the pack list: the standard car pack installed with the app, the two HD packs of 300 and
    // 100 MB and a megaskin pack on demand.
    DeliveryLoader& Start(bool initialize = true)
    {
        DeliveryLoader& loader = game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>();
        loader.assetPackConfig.bundleModes = {{"car_sd_assets", AssetDeliveryMode::InstallTime},
                                              {"hd_assets", AssetDeliveryMode::OnDemand, 300 * kMegabyte},
                                              {"car_hd_assets", AssetDeliveryMode::OnDemand, 100 * kMegabyte},
                                              {"megaskins_car_006", AssetDeliveryMode::OnDemand}};
        if (initialize) loader.Initialize(nullptr);
        return loader;
    }
    // The two screens of the start-up download, as bare as the loader needs them: the bar with its hidden skip
    // button, the dialog with its message and the two captions.
    void RegisterScreens()
    {
        game->RegisterTemplate("P_UI_UIBundleDownloadProgress", [](GameObject& root) {
            auto& bar = root.AddComponent<UIBundleDownloadProgress>();
            GameObject& skip = root.engine().CreateGameObject("DownloadSkipButton", root.transform());
            skip.SetActive(false);
            bar.skipButton = skip;
        });
        game->RegisterTemplate("P_UI_UIBundleDownloadPopup", [](GameObject& root) {
            auto& popup = root.AddComponent<UIBundleDownloadPopup>();
            const auto text = [&root](const char* name) -> Text& {
                return root.engine().CreateGameObject(name, root.transform()).AddComponent<Text>();
            };
            popup.errorText = text("Message");
            popup.buttonTextRetry = text("DownloadLeftButton");
            popup.buttonTextContinue = text("DownloadRightButton");
        });
    }
    UIBundleDownloadPopup* Dialog() { return game->FindObjectOfType<UIBundleDownloadPopup>(); }
    void Stamp(const std::string& text) { prefs.SetString(DeliveryLoader::lastDownloadRetryTimeStr, text); }
    DateTime StampRead() const
    {
        DateTime stamp;
        EXPECT_TRUE(DateTime::TryParseIso(prefs.GetString(DeliveryLoader::lastDownloadRetryTimeStr), stamp));
        return stamp;
    }
};
}  // namespace

// Inside 12 hours of the previous pass nothing downloads and the stamp moves to now; outside it, or with no
// readable stamp, the missing HD packs come. The stamp is invariant ISO 8601, so it reads the same under another
// culture than the one it was written under; a stamp an older version wrote in the culture's own form still
// reads; a stamp in the future counts as inside.
TEST_F(StartUp, TheTwelveHourWindowDecidesWhetherThePassDownloads)
{
    const CultureLoad german = CultureInfo::FromName("de-DE");
    ASSERT_TRUE(german.value);
    const DateTime now = DateTime::Now();
    struct Case { const char* what; std::string stamp; bool downloads; };
    const Case cases[] = {
        {"none", "", true},
        {"11 h old", now.AddHours(-11).ToIsoString(), false},
        {"13 h old", now.AddHours(-13).ToIsoString(), true},
        {"2 h ahead", now.AddHours(2).ToIsoString(), false},
        {"unreadable", "not a date", true},
        {"11 h old, old culture form", german.value->FormatDateTime(now.AddHours(-11).Ticks()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunWideState::ResetAll();
        SilentBenchManager::benchmarkState = 2;
        store = ScriptedStore{};
        prefs.DeleteAll();
        if (!c.stamp.empty()) Stamp(c.stamp);
        culture.SetCurrent(*german.value);   // this run's culture; ISO stamps came from the invariant one
        DeliveryLoader& loader = Start();
        game.frames(12);
        EXPECT_EQ(store.Count("Retrieve hd_assets"), c.downloads ? 1 : 0);
        EXPECT_EQ(DeliveryLoader::loadedBundles.contains("car_hd_assets"), c.downloads);
        EXPECT_TRUE(loader.initialized());
        EXPECT_LT(std::abs((DateTime::Now() - StampRead()).TotalSeconds()), 60.0) << "the stamp is now, in ISO 8601";
        game->Destroy(loader.gameObject());
        game.frames(1);
    }
}

// The first run after an app update removes every pack and the stamp before the load pass, once per process.
TEST_F(StartUp, TheFirstRunAfterAnUpdateRemovesEveryPackOnce)
{
    TimeDataInfo::SetUpgradingSession(true, "1.0");
    Stamp(DateTime::Now().AddHours(-1).ToIsoString());
    DeliveryLoader& loader = Start();
    game.frames(12);
    ASSERT_GE(store.calls.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(store.calls.begin(), store.calls.begin() + 5),
              (std::vector<std::string>{"Remove car_sd_assets", "Remove hd_assets", "Remove car_hd_assets",
                                        "Remove megaskins_car_006", "Retrieve car_sd_assets"}));
    EXPECT_TRUE(DeliveryLoader::upgradingSessionCleaned);
    EXPECT_EQ(ready, 1);
    game->Destroy(loader.gameObject());
    game.frames(1);
    store.calls.clear();
    Start();   // the game reloaded in the same process
    game.frames(4);
    EXPECT_EQ(store.Count("Remove car_sd_assets"), 0);
    EXPECT_EQ(ready, 2);
}

// Missing HD packs of 400 MB: the skip button shows once, after 100 s; a download that makes no progress for
// more than 10 s ends with the freeze code and the HD status code counts the failure.
TEST_F(StartUp, ALongDownloadOffersTheSkipOnceAndAStalledOneFails)
{
    store.held = {"hd_assets"};
    RegisterScreens();
    DeliveryLoader& loader = Start();
    game.frames(10);
    ASSERT_TRUE(loader.progressBar);
    GameObject& skip = *loader.progressBar->skipButton;
    ASSERT_TRUE(store.requests.contains("hd_assets"));
    EXPECT_EQ(loader.GetDeliveryHDStatusCode(), "100100");
    AssetPackRequest& request = *store.requests["hd_assets"];
    for (int step = 1; step <= 19; ++step) {   // 95 s, a little progress every 5 s
        request.downloadProgress = 0.01f * static_cast<float>(step);
        game.seconds(5.0);
    }
    EXPECT_FALSE(skip.activeSelf());
    request.downloadProgress = 0.2f;
    game.seconds(5.0);
    EXPECT_TRUE(skip.activeSelf()) << "after 100 s";
    skip.SetActive(false);
    for (int step = 21; step <= 30; ++step) {
        request.downloadProgress = 0.01f * static_cast<float>(step);
        game.seconds(5.0);
    }
    EXPECT_FALSE(skip.activeSelf()) << "once";
    EXPECT_NEAR(loader.progressBar->targetValue, 30.0f * 0.75f, 1.0f) << "the bar takes percentages";
    EXPECT_NEAR(loader.GetDownloadProgress(), 0.30f * 0.75f, 0.01f) << "hd_assets weighs 300 of the 400 MB";

    game.seconds(10.5);   // no progress any more
    EXPECT_EQ(loader.DownloadCodeError(), Code::freeze_error);
    EXPECT_TRUE(request.cancelRequested);
    EXPECT_FALSE(DeliveryLoader::loadedBundles.contains("hd_assets"));
    EXPECT_EQ(loader.GetDeliveryHDStatusCode(), "100151");
    EXPECT_EQ(store.Count("Retrieve car_hd_assets"), 0) << "the pass stops at the first failure";
    EXPECT_FALSE(loader.initialized()) << "the dialog waits for the player";
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsError());
}

// Each way a start-up download ends: the code, the HD status code's slots of "hd_assets" and whether the pass
// goes on. A retrieval that fails with no code is an internal error, never a success.
TEST_F(StartUp, AFailedStartUpDownloadEndsInItsCode)
{
    struct Case { const char* failure; Code code; const char* status; };
    const Case cases[] = {
        {"", Code::internal_error, "000100"},
        {"insufficient_storage", Code::insufficient_storage, "000100"},
        {"no_internet_error", Code::no_internet_error, "000131"},
        {"pack_not_found", Code::bundle_unavailable, "000100"},
        {"integrity_error", Code::AssetBundleLoadingError, "000100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        RunWideState::ResetAll();
        SilentBenchManager::benchmarkState = 2;
        store = ScriptedStore{};
        prefs.DeleteAll();
        store.onDevice["car_hd_assets"] = true;
        store.fails["hd_assets"] = c.failure;
        DeliveryLoader& loader = Start();
        game.frames(12);
        EXPECT_EQ(loader.DownloadCodeError(), c.code);
        EXPECT_EQ(loader.GetDeliveryHDStatusCode(), c.status);
        EXPECT_TRUE(loader.initialized()) << "without a dialog the game goes on without the pack";
        game->Destroy(loader.gameObject());
        game.frames(1);
    }
}

// A skip confirmed during the download: the pack's waiting requests get their error callbacks, the HD status
// code records the skip, and the loader is ready.
TEST_F(StartUp, ASkippedDownloadLeavesThePackOutAndTheLoaderReady)
{
    store.held = {"hd_assets"};
    RegisterScreens();
    DeliveryLoader& loader = Start();
    game.frames(10);
    int failed = 0;
    DeliveryLoader::LoadAssetBundle("hd_assets", nullptr, [&] { ++failed; }, true);
    EXPECT_EQ(failed, 0);
    const std::shared_ptr<AssetPackRequest> download = store.requests["hd_assets"];
    loader.progressBar->SkipButton();
    game.frames(2);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsError()) << "the skip form";
    EXPECT_EQ(loader.DownloadCodeError(), Code::NoError) << "still downloading until the player confirms";
    Dialog()->OnCloseButton();
    EXPECT_TRUE(loader.initialized()) << "ready at once";
    game.frames(2);
    EXPECT_EQ(loader.DownloadCodeError(), Code::Skip);
    EXPECT_TRUE(download->cancelRequested);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(loader.deliveryHdStatus[4], 1);
    EXPECT_EQ(Dialog(), nullptr);
}

// The dialog's text for each code; the left button retries the pass, the right one makes the loader ready without
// the pack. A retrieval failing without a code shows the generic text.
TEST_F(StartUp, TheErrorDialogSaysWhyAndItsButtonsRetryOrGoOn)
{
    game->CreateGameObject("Localization").AddComponent<LocalizationManagerImpl>();
    RegisterScreens();
    struct Case { const char* failure; const char* text; };
    const Case cases[] = {
        {"insufficient_storage", "str_asset_delivery_error_storage_full_text"},
        {"network_error", "str_asset_delivery_error_connection_fail_text"},
        {"no_internet_error", "str_asset_delivery_error_connection_fail_text"},
        {"app_not_owned", "str_asset_delivery_error_generic_fail_text"},
        {"", "str_asset_delivery_error_generic_fail_text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        prefs.DeleteAll();
        DeliveryLoader::bundlesAlreadyLoaded = false;
        store = ScriptedStore{};
        store.fails["hd_assets"] = c.failure;
        DeliveryLoader& loader = Start();
        game.frames(12);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->errorText->text(), c.text);
        EXPECT_EQ(Dialog()->buttonTextRetry->text(), "str_asset_delivery_button_error_continue");
        EXPECT_EQ(Dialog()->buttonTextContinue->text(), "str_asset_delivery_button_error_stop");
        EXPECT_FALSE(loader.initialized());
        Dialog()->RetryBundleDownload();   // left: a new pass after 1 s
        game.frames(2);
        EXPECT_EQ(Dialog(), nullptr);
        game.seconds(1.5);
        EXPECT_EQ(store.Count("Retrieve hd_assets"), 2);
        ASSERT_NE(Dialog(), nullptr) << "it failed again";
        Dialog()->OnCloseButton();   // right: on without the pack
        EXPECT_TRUE(loader.initialized());
        game.frames(2);
        EXPECT_EQ(Dialog(), nullptr);
        game->Destroy(loader.gameObject());
        game.frames(1);
    }
}

// A silent code leaves no dialog on screen and starts a retry pass after 1 s.
TEST_F(StartUp, ASilentCodeRetriesWithoutADialog)
{
    RegisterScreens();
    DeliveryLoader& loader = Start();
    game.frames(12);
    ASSERT_EQ(ready, 1);
    DeliveryLoader::bundlesAlreadyLoaded = false;
    GameObject* dialog = game->Instantiate("P_UI_UIBundleDownloadPopup", {});
    dialog->GetComponent<UIBundleDownloadPopup>()->SetError(Code::InterstitialInterruption);
    game.frames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(loader.IsStartUpPassRunning());
    game.seconds(1.5);
    EXPECT_FALSE(loader.IsStartUpPassRunning());
    EXPECT_EQ(ready, 2) << "the retry pass made the loader ready again";
}

// The start-up pass owns the store's request: a pack waiting for the background download does not start it
// until the pass has ended, and the pass's progress and code stay its own.
TEST_F(StartUp, NoBackgroundDownloadStartsDuringTheStartUpPass)
{
    store.held = {"hd_assets"};
    DeliveryLoader& loader = Start();
    game.frames(10);
    DeliveryLoader::LoadAssetBundle("megaskins_car_006", nullptr, nullptr, true);
    DeliveryLoader::StartSilentDownload("megaskins_car_006");
    game.frames(3);
    EXPECT_FALSE(DeliveryLoader::isSilentDownloading);
    EXPECT_EQ(store.Count("Retrieve megaskins_car_006"), 0);
    EXPECT_EQ(loader.DownloadCodeError(), Code::NoError);
    store.Finish("hd_assets");
    game.frames(8);
    EXPECT_TRUE(loader.initialized());
    EXPECT_TRUE(DeliveryLoader::loadedBundles.contains("megaskins_car_006")) << "fetched once the pass ended";
}

// Only names of the pack list reach the store; anything else answers its error callback at once.
TEST_F(StartUp, ANameOutsideThePackListNeverReachesTheStore)
{
    Start();
    game.frames(12);
    store.calls.clear();
    for (const char* name : {"../x", "hd_assets/../../etc", "unlisted_pack"}) {
        int failed = 0;
        DeliveryLoader::LoadAssetBundle(name, nullptr, [&] { ++failed; }, true);
        EXPECT_EQ(failed, 1) << name;
    }
    game.frames(3);
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(DeliveryLoader::PendingSilentBundles().empty());
}

// The download conditions are tested before the pack is removed: during a scene load the pack stays on the
// device, the download fails with 32 and the waiting requests get their error callbacks.
TEST_F(StartUp, ABackgroundDownloadDuringASceneLoadRemovesNothing)
{
    Start();
    game.frames(12);
    int failed = 0;
    ManagerScenes::isLoadingScenes = true;
    DeliveryLoader::LoadAssetBundle("megaskins_car_006", nullptr, [&] { ++failed; }, true);
    store.onDevice["megaskins_car_006"] = true;   // it came meanwhile by another way
    DeliveryLoader::StartSilentDownload("megaskins_car_006");
    game.frames(3);
    ManagerScenes::isLoadingScenes = false;
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(DeliveryLoader::lastSilentDownloadError, "bundleRequestNull");
    EXPECT_TRUE(store.IsOnDevice("megaskins_car_006"));
    EXPECT_EQ(store.Count("Remove megaskins_car_006"), 0);
}

// A pack asked for ahead of the start-up pass (the sound pack, by the audio manager) loads, but says nothing of the
// HD packs: on a device rated SD they stay missing and the HD profiles stay closed.
TEST_F(StartUp, APackLoadedBeforeTheStartUpPassDoesNotMarkTheHdPacksPresent)
{
    SilentBenchManager::benchmarkState = 1;
    DeliveryLoader& loader = Start(false);
    DeliveryLoader::LoadAssetBundle("car_sd_assets", nullptr, nullptr, false);
    game.frames(4);
    ASSERT_TRUE(DeliveryLoader::loadedBundles.contains("car_sd_assets"));
    EXPECT_FALSE(DeliveryLoader::hdBundlesDownloaded);
    loader.Initialize(nullptr);
    game.frames(12);
    EXPECT_TRUE(loader.initialized());
    EXPECT_EQ(store.Count("Retrieve hd_assets"), 0) << "an SD device fetches no HD pack";
    EXPECT_FALSE(DeliveryLoader::hdBundlesDownloaded);
}

// HD packs already on the device and loaded ahead of the pass (the sound pack's request loads every pack on the
// device) open the HD profiles all the same, as they do when the pass itself loads them.
TEST_F(StartUp, HdPacksLoadedAheadOfThePassStillCountAsPresent)
{
    store.onDevice = {{"car_sd_assets", true}, {"hd_assets", true}, {"car_hd_assets", true}};
    DeliveryLoader& loader = Start(false);
    DeliveryLoader::LoadAssetBundle("car_sd_assets", nullptr, nullptr, false);
    game.frames(8);
    ASSERT_TRUE(DeliveryLoader::loadedBundles.contains("hd_assets"));
    loader.Initialize(nullptr);
    game.frames(12);
    EXPECT_TRUE(loader.initialized());
    EXPECT_EQ(store.Count("Retrieve hd_assets"), 1) << "loaded once, not fetched";
    EXPECT_TRUE(DeliveryLoader::hdBundlesDownloaded);
}

// The settings' offer shows "..." until the store has told the size of every missing HD pack, then the whole
// megabytes (262,144,000 bytes are 250). Accepting reloads the game, and the start-up pass that follows downloads
// the HD packs and reports the placement "graphic_settings".
TEST_F(StartUp, TheSettingsOfferShowsTheSizeOnceKnownAndAcceptingRefetchesForTheSettingsPlacement)
{
    int reloads = 0;
    game->scenes().RegisterScene(UIBundleDownloadMenuPopup::kReloadScene, 29, [&reloads](Engine&) { ++reloads; });
    SilentBenchManager::benchmarkState = 1;   // rated SD: the first pass fetches no HD pack
    const Ref<DeliveryLoader> first(Start());
    game.frames(12);
    ASSERT_TRUE(first->initialized());
    ASSERT_EQ(store.Count("Retrieve hd_assets"), 0);

    store.sizesHeld = true;
    GameObject& popupObject = game->CreateGameObject("P_UI_UIBundleDownloadMenuPopup");
    auto& popup = popupObject.AddComponent<UIBundleDownloadMenuPopup>();
    popup.txtContent = game->CreateGameObject("Content", popupObject.transform()).AddComponent<Text>();
    popup.contentTextKey = "They take {0} MB, {0} in all.";   // with no table the key is the text
    popup.ConfigurePopUp(nullptr);
    game.frames(3);
    const std::string waiting = popup.txtContent->text();
    store.AnswerSizes();
    game.frames(2);
    EXPECT_EQ(waiting, "They take ... MB, {0} in all.") << "the first placeholder only";
    EXPECT_EQ(popup.txtContent->text(), "They take 250 MB, {0} in all.");

    popup.ClickedGoodOption();
    game.frames(2);
    EXPECT_EQ(reloads, 1) << "the game reloads";
    EXPECT_TRUE(DeliveryLoader::settingsPlacement);
    EXPECT_FALSE(DeliveryLoader::bundlesAlreadyLoaded);

    if (first) game->Destroy(first->gameObject());   // the reload restarts the start-up services
    game.frames(1);
    SilentBenchManager::benchmarkState = 2;   // the reload's benchmark rates the desktop HD
    DeliveryLoader& second = Start();
    game.frames(12);
    EXPECT_TRUE(second.initialized());
    EXPECT_EQ(store.Count("Retrieve hd_assets"), 1) << "the pass after the reload downloads the HD packs";
    const auto placement = DeliveryLoader::analyticsData.find("delivery_placement");
    ASSERT_NE(placement, DeliveryLoader::analyticsData.end());
    EXPECT_EQ(std::any_cast<std::string>(placement->second), "graphic_settings");
}
