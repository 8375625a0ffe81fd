// The pack loader over the local pack store: packs on the device load between frames and answer every waiting
// request in order; missing packs wait for the one background download or are dropped; a failed download answers
// the error callbacks and is not loaded from the device again in this run.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/InitializationController.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/assetpacks/BundleObject.h"
#include "platform/asset_packs.h"
#include "platform/files.h"
#include "platform/run_wide_state.h"
#include "platform/support/temp_folder.h"

namespace {
// These tests run the pack loader against a real local store in a temporary folder and watch what
// it answers. Open writes the packs, builds the store over them and puts it into the game host, so
// it has to run before a test asks for anything. Ask then sends a request whose outcome lands as
// text in one shared list, which shows both the result and the order. Time moves only when a test
// advances the harness by frames or seconds, so each expectation describes the state at a known
// moment. The loader's tables and events are static, so a test that repeats its scenario has to
// reset them itself.
struct Delivery : ::testing::Test {
    TempFolder packs;
    GameHarness game;
    std::unique_ptr<AssetPackStore> store;
    // Declared after the store and the game so that it is destroyed before them: the host parts
    // hold a raw pointer to the store, and the store's clock reads the game.
    std::unique_ptr<GameHostScope> host;
    std::vector<std::string> heard;

    // Packs of one small file each; `settings` holds some back.
    void Open(std::map<std::string, LocalPackSettings> settings = {})
    {
        std::string manifest = R"({"packs":[)";
        for (const char* name : {"car_hd_assets", "hd_assets", "megaskins_car_006"}) {
            // The text is also the unit of size: {"pack":"hd_assets"} is 20 bytes and
            // {"pack":"car_hd_assets"} is 24.
            const std::string text = std::string("{\"pack\":\"") + name + "\"}";
            Files::CreateDirectory(packs / name);
            Files::WriteAllText(packs / name + "/pack.json", text);
            // Only the first pack finds '[' at the end of the manifest; the later ones find the
            // '}' of the entry before and put a comma first. Hash and size come from the same text
            // that was written, so the manifest matches the file.
            manifest += std::string(manifest.back() == '[' ? "" : ",") + R"({"name":")" + name +
                        R"(","files":[{"path":"pack.json","sha256":")" + Sha256Hex(AsByteView(text)) +
                        R"(","size":)" + std::to_string(text.size()) + "}]}";
        }
        LocalAssetPackStoreSettings values;
        values.packsFolder = packs.path();
        values.manifest = ParseAssetPackManifest(manifest + "]}").manifest;
        values.packs = std::move(settings);
        // The store measures its delays on the game's clock, so a delay of 1.0 s passes through
        // game.seconds and not by real waiting.
        values.realSeconds = [this] { return game->time().realtimeSinceStartup(); };
        store = MakeLocalAssetPackStore(game->mainThread(), game->log(), std::move(values));
        // Starts from the parts already in place and replaces only the pack store, so the rest of
        // the harness's host stays in use.
        GameHostParts parts = GameHost::parts();
        parts.assetPacks = store.get();
        host = std::make_unique<GameHostScope>(parts);
    }

    void Ask(const std::string& pack, const std::string& who, bool download)
    {
        DeliveryLoader::LoadAssetBundle(
            pack,
            [this, who, pack](const std::shared_ptr<AssetBundle>& bundle) {
                // The table is looked up while the callback runs, so the suffix proves that the
                // pack was entered before the request was answered, not merely by the end of the
                // test.
                heard.push_back(who + " got " + bundle->name() +
                                (DeliveryLoader::loadedBundles.contains(pack) ? " (in table)" : ""));
            },
            [this, who] { heard.push_back(who + " failed"); }, download);
    }
};
}  // namespace

TEST_F(Delivery, APackOnTheDeviceAnswersEveryWaitingRequestInOrderOnceItIsInTheTable)
{
    Open();
    Ask("hd_assets", "first", false);
    Ask("hd_assets", "second", false);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(DeliveryLoader::IsLoadingBundle());
    game.frames(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"first got hd_assets (in table)", "second got hd_assets (in table)"}));
    // No frame runs between this request and the check: a pack already in the table is answered
    // inside the call.
    Ask("hd_assets", "third", false);
    EXPECT_EQ(heard.back(), "third got hd_assets (in table)");
    EXPECT_FALSE(DeliveryLoader::IsLoadingBundle());
}

TEST_F(Delivery, AMissingPackWaitsForTheBackgroundDownloadOrIsDropped)
{
    Open({{"megaskins_car_006", {.onDevice = false, .delaySeconds = 1.0}}});
    int started = 0, finished = 0;
    DeliveryLoader::DownloadSilenceRoutineStarted.Add(EventKey::Explicit(&started), [&] { ++started; });
    DeliveryLoader::DownloadSilenceRoutineFinished.Add(EventKey::Explicit(&finished), [&] { ++finished; });
    // Without leave to download, a missing pack fails inside the call. The frames below then show
    // that it was not queued for later either.
    Ask("megaskins_car_006", "no download", false);
    EXPECT_EQ(heard, std::vector<std::string>{"no download failed"});
    heard.clear();
    game.frames(3);
    EXPECT_TRUE(DeliveryLoader::PendingSilentBundles().empty());

    Ask("megaskins_car_006", "skin icon", true);
    EXPECT_EQ(DeliveryLoader::PendingSilentBundles(), std::vector<std::string>{"megaskins_car_006"});
    EXPECT_EQ(DeliveryLoader::GetDownloadProgress("megaskins_car_006"), -1.0f);
    // Asking only put the pack on the pending list. No loader component exists in this test, so
    // the download is started by hand, and the started event fires within the call.
    DeliveryLoader::StartSilentDownload("");
    EXPECT_EQ(started, 1);
    DeliveryLoader::StartSilentDownload("megaskins_car_006");   // one at a time
    EXPECT_EQ(started, 1);
    // Half of the 1.0 s delay, so progress should be near 0.5; the wide bounds leave room for
    // frame steps.
    game.seconds(0.5);
    const float halfway = DeliveryLoader::GetDownloadProgress("megaskins_car_006");
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    EXPECT_NEAR(DeliveryLoader::silentDownloadTime, 0.5f, 0.05f) << "the time spent so far";
    game.seconds(1.0);
    EXPECT_EQ(heard, std::vector<std::string>{"skin icon got megaskins_car_006 (in table)"});
    EXPECT_EQ(DeliveryLoader::GetDownloadProgress("megaskins_car_006"), 1.0f);
    EXPECT_EQ(DeliveryLoader::GetDownloadProgress(""), -1.0f);
    EXPECT_TRUE(DeliveryLoader::PendingSilentBundles().empty());
    game.frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(DeliveryLoader::silentDownloadBundle, "");
    EXPECT_EQ(DeliveryLoader::lastSilentDownloadError, "NoError");
    // The clock has run 1.5 s since the start, but the recorded time stops at the end of the
    // download, about 1.0 s.
    EXPECT_NEAR(DeliveryLoader::lastSilentDownloadTime, 1.0f, 0.05f) << "the finished download's time";
}

TEST_F(Delivery, AFailedBackgroundDownloadAnswersTheErrorCallbacksAndIsNotLoadedFromTheDeviceAgain)
{
    Open({{"hd_assets", {.onDevice = false, .failure = "network_error"}}});
    Ask("hd_assets", "first", true);
    DeliveryLoader::LoadAssetBundle("hd_assets", nullptr, nullptr, true);   // no error callback: nothing to call
    Ask("hd_assets", "second", true);
    DeliveryLoader::StartSilentDownload("hd_assets");
    game.frames(4);
    // The request without callbacks sat between these two and neither stops the answers nor
    // changes their order.
    EXPECT_EQ(heard, (std::vector<std::string>{"first failed", "second failed"}));
    EXPECT_TRUE(DeliveryLoader::ErrorBundles().contains("hd_assets"));
    EXPECT_EQ(DeliveryLoader::lastSilentDownloadError, "network_error");
    // A failed pack stays on the pending list although its callbacks have been answered, so an
    // entry there does not mean that somebody is still waiting.
    EXPECT_EQ(DeliveryLoader::PendingSilentBundles(), std::vector<std::string>{"hd_assets"});
    EXPECT_FALSE(DeliveryLoader::loadedBundles.contains("hd_assets"));
    EXPECT_FALSE(DeliveryLoader::IsLoadingBundle());
}

TEST_F(Delivery, TheLoaderLoadsThePacksOnTheDeviceBeforeItReportsReadyAndTellsWhichHdPackIsMissing)
{
    Open({{"car_hd_assets", {.onDevice = false}}});
    int ready = 0;
    DeliveryLoader::BundlesLoaded.Add(EventKey::Explicit(&ready), [&] {
        ++ready;
        // Checked inside the event, so the pack must be in the table at the moment the loader
        // reports ready.
        EXPECT_TRUE(DeliveryLoader::loadedBundles.contains("megaskins_car_006"));
    });
    DeliveryLoader& loader = game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>();
    loader.Initialize(nullptr);
    game.frames(8);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(DeliveryLoader::loadedBundles.contains("hd_assets"));
    EXPECT_FALSE(DeliveryLoader::loadedBundles.contains("car_hd_assets"));
    EXPECT_FALSE(DeliveryLoader::hdBundlesDownloaded);
    // The first digit stands for the missing car_hd_assets. A missing hd_assets sets the fourth
    // digit instead, as the start-up tests show with 000100.
    EXPECT_EQ(loader.GetDeliveryHDStatusCode(), "100000");
    game->Destroy(loader.gameObject());
    game.frames(1);
    // The table of loaded packs is static and outlives the destroyed loader, so one frame is
    // enough here where the first loader was given eight.
    game->CreateGameObject("ReloadedLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    game.frames(1);
    EXPECT_EQ(ready, 2);   // a loader made again in the same process is ready at once, the packs still loaded
}

// The settings' download offer sizes only the HD packs still missing, once the store has answered for each.
TEST_F(Delivery, TheSizeOfTheMissingHdPacksArrivesOnceEveryPackHasAnswered)
{
    Open({{"car_hd_assets", {.onDevice = false}}, {"megaskins_car_006", {.onDevice = false}}});
    std::vector<std::int64_t> sizes;
    DeliveryLoader::ComptueSizeOfAllHDBundles_Runtime([&](std::int64_t size) { sizes.push_back(size); });
    EXPECT_TRUE(sizes.empty());
    game.frames(3);
    // Only car_hd_assets counts, 24 bytes. The megaskin pack is missing too, but its 28 bytes are
    // left out because it is no HD pack, and hd_assets is already on the device.
    EXPECT_EQ(sizes, std::vector<std::int64_t>{static_cast<std::int64_t>(std::string(R"({"pack":"car_hd_assets"})").size())});
}

// The megaskin queue hands one pack at a time to the background download, every 2.5 s of real time once the
// services after the consent are up; a pack that cannot be had goes back to the end of the queue.
TEST_F(Delivery, TheMegaskinQueueFetchesOnePackAtATimeAndRequeuesAFailedOne)
{
    Open({{"hd_assets", {.onDevice = false, .failure = "network_error"}},
          {"megaskins_car_006", {.onDevice = false, .delaySeconds = 1.0}},
          {"car_hd_assets", {.onDevice = false}}});
    InitializationController& startUp = game->CreateGameObject("Start").AddComponent<InitializationController>();
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    ManagerMegaskinsLoader& queue = game->CreateGameObject("Megaskins").AddComponent<ManagerMegaskinsLoader>();
    queue.OnMSBundleReady.Add(EventKey::Explicit(this), [this](std::string pack) { heard.push_back("ready " + pack); });
    queue.OnMSBundleError.Add(EventKey::Explicit(this), [this](std::string pack) { heard.push_back("error " + pack); });
    game.frames(2);
    for (const char* pack : {"hd_assets", "megaskins_car_006", "car_hd_assets"}) queue.LoadMegaskinBundle(pack, false);
    // Six seconds would cover two turns of the queue, so the silence comes from the services not
    // being up and not from a turn still to come.
    game.seconds(6.0);
    EXPECT_FALSE(queue.IsDownloading()) << "nothing before the services after the consent are up";
    EXPECT_EQ(queue.PendingBundles().size(), 3u);

    startUp.InitPostCoppaServices();
    game.seconds(3.0);
    EXPECT_EQ(heard, std::vector<std::string>{"error hd_assets"});
    // The head hd_assets was tried, failed without delay and moved behind the other two, so one
    // bad pack does not block the rest.
    EXPECT_EQ(queue.PendingBundles(), (std::deque<std::string>{"megaskins_car_006", "car_hd_assets", "hd_assets"}));
    // Long enough for the next turn and the 1.0 s the megaskin pack needs, while car_hd_assets
    // still waits.
    game.seconds(3.0);
    EXPECT_EQ(heard.back(), "ready megaskins_car_006");
    EXPECT_TRUE(ManagerMegaskinsLoader::IsMegaskinBundleReady("megaskins_car_006"));
    queue.LoadMegaskinBundle("megaskins_car_006", true);   // loaded: not queued again
    // Moves a pack already in the queue to its front: car_hd_assets, hd_assets becomes hd_assets,
    // car_hd_assets.
    queue.SkipQueue("hd_assets");
    EXPECT_EQ(queue.PendingBundles(), (std::deque<std::string>{"hd_assets", "car_hd_assets"}));
}

// Each placing record places its own asset when the pack arrives; a record gone by then is simply not answered.
TEST_F(Delivery, ARecordGoneBeforeItsPackArrivesIsNotAnswered)
{
    Open();
    DeliveryLoader::RegisterBundleBuilder("test", [](AssetBundle& bundle, const AssetPackContents&) {
        bundle.AddObject("Horn", [](GameObject&) {});
        bundle.AddObject("Siren", [](GameObject&) {});
    });
    // Held by pointer so that the test can destroy this record while its request is still waiting.
    auto gone = std::make_unique<BundleObject>();
    gone->name = "Horn";
    BundleObject kept;
    kept.name = "Siren";
    std::vector<std::string> placed;
    gone->Instantiate(nullptr, {}, [&](GameObject* object) { placed.push_back(object ? object->name() : "none"); });
    kept.Instantiate(nullptr, {}, [&](GameObject* object) { placed.push_back(object ? object->name() : "none"); });
    EXPECT_EQ(kept.bundleName, "hd_assets");
    // No frame has run yet, so the request is still open. The list below must hold no "none"
    // either: a destroyed record gets no answer at all, not an empty one.
    gone.reset();
    game.frames(4);
    EXPECT_EQ(placed, std::vector<std::string>{"Siren(Clone)"});
    // The builder is registered through a static call, outside the fixture, so the test withdraws
    // it under the same name.
    DeliveryLoader::RegisterBundleBuilder("test", nullptr);
}

// A queued pack loaded meanwhile by another way leaves the queue without a request; the next one is fetched and
// the queue is free again after it.
TEST_F(Delivery, TheMegaskinQueuePassesOverAHeadLoadedMeanwhile)
{
    Open({{"megaskins_car_006", {.onDevice = false}}, {"car_hd_assets", {.onDevice = false}}});
    InitializationController& startUp = game->CreateGameObject("Start").AddComponent<InitializationController>();
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    ManagerMegaskinsLoader& queue = game->CreateGameObject("Megaskins").AddComponent<ManagerMegaskinsLoader>();
    queue.OnMSBundleReady.Add(EventKey::Explicit(this), [this](std::string pack) { heard.push_back("ready " + pack); });
    game.frames(2);
    queue.LoadMegaskinBundle("megaskins_car_006", false);
    queue.LoadMegaskinBundle("car_hd_assets", false);
    // The queue is still closed at this point, so this request alone brings the pack in. With a
    // loader component present, the background download starts without a call to
    // StartSilentDownload.
    DeliveryLoader::LoadAssetBundle("megaskins_car_006", nullptr, nullptr, true);   // another way in
    game.frames(6);
    ASSERT_TRUE(DeliveryLoader::loadedBundles.contains("megaskins_car_006"));
    startUp.InitPostCoppaServices();
    game.seconds(3.0);
    // The megaskin pack raises no ready event from the queue, since the queue did not fetch it,
    // and it does not use up the wait: car_hd_assets arrives within the same three seconds.
    EXPECT_EQ(heard, std::vector<std::string>{"ready car_hd_assets"});
    EXPECT_TRUE(queue.PendingBundles().empty());
    EXPECT_FALSE(queue.IsDownloading());
}

// A record placed from a pack that is not on the device appears once the background download brings the pack;
// one whose pack cannot be had is answered with nothing, once.
TEST_F(Delivery, APlacedRecordAppearsWhenItsPackArrivesOrIsAnsweredWithNothingOnce)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the download fails" : "the download succeeds");
        // Empties the static table of loaded packs; otherwise hd_assets from the first round would
        // still be loaded in the second and the failing download would never be needed.
        RunWideState::ResetAll();
        // The old host parts point at the old store, which Open destroys when it assigns the new
        // one, so the scope has to go first.
        host.reset();
        Open({{"hd_assets", {.onDevice = false, .delaySeconds = 0.5, .failure = fails ? "network_error" : ""}}});
        DeliveryLoader::RegisterBundleBuilder("test", [](AssetBundle& bundle, const AssetPackContents&) {
            bundle.AddObject("Horn", [](GameObject&) {});
        });
        DeliveryLoader& loader = game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>();
        loader.Initialize(nullptr);
        // Lets the start-up pass end first, because no background download starts while it runs.
        game.frames(6);
        std::vector<std::string> placed;
        BundleObject::Instantiated.Add(EventKey::Explicit(this), [&](GameObject* object, std::any) {
            placed.push_back(object ? object->name() : "none");
        });
        BundleObject horn;
        horn.name = "Horn";
        // No callback of its own is given, so the answer is seen through the static Instantiated
        // event.
        horn.Instantiate(nullptr, {}, nullptr);
        EXPECT_TRUE(placed.empty());
        game.seconds(2.0);
        // Comparing the whole list also proves that the answer came once, although the 2 s run
        // well past the 0.5 s delay.
        EXPECT_EQ(placed, std::vector<std::string>{fails ? "none" : "Horn(Clone)"});
        // The handler refers to the local list, so it must be removed before this round ends and
        // the list is gone.
        BundleObject::Instantiated.Remove(EventKey::Explicit(this));
        DeliveryLoader::RegisterBundleBuilder("test", nullptr);
        game->Destroy(loader.gameObject());
        game.frames(1);
    }
}
