#include "content/setup/PersistentManagers.h"

#include "actionphase/collectibles/ManagerCIG.h"
#include "content/devtools/DeveloperResources.h"
#include "content/setup/AssetPackScreens.h"
#include "content/setup/AudioSetup.h"
#include "content/setup/BannerVeilPrefab.h"
#include "content/setup/CloudScreens.h"
#include "content/setup/CloudTestPanel.h"
#include "content/setup/LeaderboardScreens.h"
#include "content/setup/NotificationsDebugPanel.h"
#include "content/setup/HdAssetsPack.h"
#include "content/garage/CarPackPicture.h"
#include "content/setup/NewItemsList.h"
#include "content/drive/CoinPlacements.h"
#include "content/cars/CarCatalogue.h"
#include "content/tutorial/TutorialMissionsContent.h"
#include "content/challenges/ChallengeCatalogue.h"
#include "content/ui/GamepadCursor.h"
#include "content/setup/PerformanceProfiles.h"
#include "content/sectors/WorldLayout.h"
#include "customization/apply/ManagerCustomization.h"
#include "frame/CrashlyticsInit.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/FirebaseRemoteConfig.h"
#include "frame/InitializationController.h"
#include "frame/InternetTimeUtility.h"
#include "frame/ManagerDeepLinkIOS.h"
#include "frame/FirebaseCloudMessaging.h"
#include "frame/ManagerNotifications.h"
#include "frame/LocalizationManagerImpl.h"
#include "frame/ManagerDebug.h"
#include "frame/analytics/IPLocationUtil.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerErrors.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/ManagerScenes.h"
#include "frame/Persistent.h"
#include "frame/TimeManagerImpl.h"
#include "frame/RemoteConfig.h"
#include "frame/ZAVSequenceManagerImpl.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/ads/TorvaneAds.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "platform/ui_toolkit.h"
#include "ui/widgets/DeveloperWatermark.h"
#include "ui/widgets/UIBetaLabel.h"
#include "ui/widgets/UIPool.h"
#include "platform/engine.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerBundlesData.h"
#include "playerdata/EconomyManager.h"
#include "playerdata/ManagerRewards.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/social/ManagerSocial.h"
#include "playerdata/cloud/CloudManager.h"
#include "vehicle/input/InputControllerManager.h"
#include "world/quality/VsyncCount.h"

namespace {
constexpr int kBadgeSortingOrder = 1000;   // over every scene's interface

template <class T>
ManagerRow Row(std::string objectName)
{
    return {std::move(objectName), [](GameObject& object) { object.AddComponent<T>(); }};
}

// The developer spawns land where the world's layout puts their sector.
void AddManagerScenes(GameObject& object)
{
    object.AddComponent<ManagerScenes>().offroadDebugSpawn = {WorldLayout::kOffroadDebugSpawn, WorldLayout::kOffroadDebugSpawnHeading};
}

// The build's settings: the debug features a developer build read from its build data (release builds ignore it).
void AddManagerDebug(GameObject& object)
{
    object.AddComponent<ManagerDebug>().so = ManagerDebug::buildData;
}

// The configuration service starts after the consent, but the saved records, the profile and the car catalogue
// read the configuration before it: until the service starts, the local set is in use, as the editor keeps it.
void AddRemoteConfig(GameObject& object)
{
    RemoteConfig& config = object.AddComponent<RemoteConfig>();
    config.inGameData = config.ReadLocalDefaults();
}

// The packs the app knows, in the order of every pass over them: the two install-time packs, then the on-demand
// HD packs, the cars' megaskin packs, the online-play pack and the extra content.
void AddDeliveryLoader(GameObject& object)
{
    DeliveryLoader& loader = object.AddComponent<DeliveryLoader>();
    using Mode = AssetDeliveryMode;
    std::vector<BundleConfigData>& packs = loader.assetPackConfig.bundleModes;
    packs = {{"audio_assets", Mode::InstallTime}, {"car_sd_assets", Mode::InstallTime},
             {"hd_assets", Mode::OnDemand}, {"car_hd_assets", Mode::OnDemand}};
    for (const char* car : {"001", "006", "009", "011", "014", "015", "018", "021", "026"})
        packs.emplace_back(std::string("megaskins_car_") + car, Mode::OnDemand);
    packs.emplace_back("multiplayer", Mode::OnDemand);
    packs.emplace_back("extra_content", Mode::OnDemand);
}

// The pack service holds the packs' pictures, painted from the car catalogue that starts before it.
void AddManagerBundlesData(GameObject& object)
{
    object.AddComponent<ManagerBundlesData>().bundleSprites = CarPackPicture::Pictures(object.engine());
}

std::vector<Ref<GameObject>> AddRows(GameObject& root, const std::vector<ManagerRow>& rows)
{
    std::vector<Ref<GameObject>> objects;
    for (const ManagerRow& row : rows) {
        GameObject& object = root.engine().CreateGameObject(row.objectName, root.transform());
        row.addTo(object);
        objects.emplace_back(object);
    }
    return objects;
}
}  // namespace

// ManagerScenes loads the loading scene, so it starts before anything that shows a page; the saved records are
// read before any of their owners starts (the game clock owns the application record); the garage scene shows
// the player's cars in their saved looks, so the profile, the car catalogue and the customization manager are up
// before the consent. The pack loader follows the car catalogue (the megaskin packs of the player's cars come at
// start-up), the megaskin queue follows the loader. The rewards count on the player data and build again from each configuration applied.
// The audio manager needs nothing and is ready at once.
const std::vector<ManagerRow>& PreCoppaServiceRows()
{
    static const std::vector<ManagerRow> rows{
        {"ManagerDebug", AddManagerDebug},
        {"ManagerScenes", AddManagerScenes},
        Row<ManagerSaveGame>("ManagerSaveGame"),
        {"TimeManager",
         [](GameObject& object) {
             object.AddComponent<InternetTimeUtility>();
             object.AddComponent<TimeManagerImpl>();
         }},
        Row<ManagerPlayerData>("ManagerPlayerData"),
        {"ManagerCarInfo", AddManagerCarInfo},
        {"DeliveryLoader", AddDeliveryLoader},
        Row<ManagerMegaskinsLoader>("ManagerMegaskinsLoader"),
        Row<ManagerRewards>("ManagerRewards"),
        {"ManagerBundlesData", AddManagerBundlesData},
        Row<EconomyManager>("EconomyManager"),
        Row<Customization::ManagerCustomization>("ManagerCustomization"),
        Row<ZAVSequenceManagerImpl>("ZAVSequenceManager"),
        Row<LocalizationManagerImpl>("LocalizationManager"),
        {"ManagerFTUE", TutorialMissionsContent::AddManagerFTUE},
        {"ManagerAudio", AddManagerAudio},
        {"PerformanceManager", AddPerformanceManager},
        Row<VsyncCount>("VsyncCount"),
    };
    return rows;
}

// The crash-report facade and the crash reporter start first: later services report their states to them.
// The fetcher reads the local configuration set and the crash reporter's result, so both come before it. The
// analytics hub starts after the fetcher and carries the country lookup on its object. The sign-in service starts
// after the fetcher, and the challenge catalogue waits for both; the cloud save waits for the sign-in service.
const std::vector<ManagerRow>& PostCoppaServiceRows()
{
    static const std::vector<ManagerRow> rows{
        Row<ManagerErrors>("ManagerErrors"),
        Row<CrashlyticsInit>("CrashlyticsInit"),
        {"RemoteConfig", AddRemoteConfig},
        Row<FirebaseRemoteConfig>("FirebaseRemoteConfig"),
        {"ManagerAnalytics",
         [](GameObject& object) {
             object.AddComponent<ManagerAnalytics>();
             object.AddComponent<IPLocationUtil>();
         }},
        Row<ManagerSocialImpl>("ManagerSocial"),
        {"CloudManager", AddCloudManager},
        {"FirebaseCloudMessaging", AddFirebaseCloudMessaging},
        Row<ManagerNotifications>("ManagerNotifications"),
        {"ManagerChallengeData", AddManagerChallengeData},
        {"ManagerCIG", CoinPlacements::AddManagerCIG},
        Row<InAppsManager>("InAppsManager"),
    };
    return rows;
}

// The badge sits in the top right corner of a canvas of its own, over every scene.
void AddBetaLabel(GameObject& object)
{
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(kBadgeSortingOrder);
    GameObject& text = object.engine().CreateGameObject("Label", object.transform());
    RectTransform& rect = text.AddComponent<RectTransform>();
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition({-120.0f, -20.0f});
    rect.SetSizeDelta({220.0f, 36.0f});
    Text& label = text.AddComponent<Text>();
    label.SetFontSize(22.0f);
    label.SetAlignment(TextAnchor::MiddleRight);
    UIBetaLabel& badge = object.AddComponent<UIBetaLabel>();
    badge.label = label;
    badge.canvas = canvas;
}

// One inactive item template per kind of the workshop's lists; the lists make their items from them.
void AddUIPool(GameObject& object)
{
    UIPool& pool = object.AddComponent<UIPool>();
    std::vector<UIPool::UIPoolData<Image>> kinds;
    using Kind = UIPool::PoolType;
    const std::pair<Kind, const char*> names[] = {{Kind::colorPool, "color"}, {Kind::imagePool, "image"},
                                                  {Kind::skinPool, "skin"},   {Kind::windowPool, "window"},
                                                  {Kind::smokePool, "smoke"}, {Kind::neonPool, "neon"}};
    for (const auto& [kind, name] : names) {
        GameObject& item = object.engine().CreateGameObject(std::string(name) + "Item", object.transform());
        item.AddComponent<RectTransform>().SetSizeDelta({160.0f, 160.0f});
        item.SetActive(false);
        kinds.push_back({kind, item.AddComponent<Image>(), 0});
    }
    pool.Initialize(kinds);
}

const std::vector<ManagerRow>& OtherManagerRows()
{
    static const std::vector<ManagerRow> rows{
        Row<ManagerPopups>("ManagerPopups"),
        Row<ManagerDeepLinkIOS>("ManagerDeepLinkIOS"),
        {"ZAVAudioProxy", AddAudioProxy},
        Row<Refactor::TorvaneAds>("TorvaneAds"),
        {"ManagerNewItems", AddManagerNewItems},
        {"UIPool", AddUIPool},
        Row<InputControllerManager>("InputControllerManager"),
        {"GamepadCursor", GamepadCursor::Build},
    };
    return rows;
}

// The developer overlay: a corner button that opens and closes the panel of what the build sends.
void BuildDeveloperWatermark(GameObject& root)
{
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortingOrder(kBadgeSortingOrder);
    root.AddComponent<GraphicRaycaster>();
    DeveloperWatermark& watermark = root.AddComponent<DeveloperWatermark>();
    GameObject& button = root.engine().CreateGameObject("WatermarkButton", root.transform());
    RectTransform& corner = button.AddComponent<RectTransform>();
    corner.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    corner.SetAnchoredPosition({60.0f, 60.0f});
    corner.SetSizeDelta({80.0f, 80.0f});
    Image& face = FaceOn(button, UiShape::Disc, Color(1.0f, 1.0f, 1.0f, 0.3f));
    Button& press = button.AddComponent<Button>();
    press.SetTargetGraphic(&face);
    press.onClick.Add(&watermark, &DeveloperWatermark::Pressed_Button);
    GameObject& panel = root.engine().CreateGameObject("InfoPanel", root.transform());
    RectTransform& area = panel.AddComponent<RectTransform>();
    area.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    area.SetAnchoredPosition({420.0f, 200.0f});
    area.SetSizeDelta({640.0f, 200.0f});
    FaceOn(panel, UiShape::Card, Color(0.0f, 0.0f, 0.0f, 0.7f));
    GameObject& text = root.engine().CreateGameObject("Info", panel.transform());
    Stretched(text);
    Text& info = text.AddComponent<Text>();
    info.SetFontSize(20.0f);
    watermark.infoPanel = panel;
    watermark.txtInfo = info;
}

void BuildPersistentManagers(GameObject& root)
{
    root.AddComponent<Persistent>();
    auto& controller = root.AddComponent<InitializationController>();
    controller.preCoppaServices = AddRows(root, PreCoppaServiceRows());
    controller.postCoppaServices = AddRows(root, PostCoppaServiceRows());
    AddRows(root, OtherManagerRows());
    AddDeveloperOptions(root);
    // The badge is a root of its own: it keeps itself across scene loads.
    AddBetaLabel(root.engine().CreateGameObject("UIBetaLabel"));
}

void RegisterPersistentManagers(Engine& engine)
{
    engine.RegisterTemplate(kPersistentManagersTemplate, BuildPersistentManagers);
    RegisterAudioPack();
    HdAssetsPack::Register();
    RegisterAssetPackScreens(engine);
    RegisterCloudScreens(engine);
    RegisterLeaderboardScreens(engine);
    engine.RegisterTemplate(RemoteConfig::kDeveloperWatermark, BuildDeveloperWatermark);
    RegisterBannerVeil(engine);
}
