/*
 * Gathers analytics events into one shared queue and sends each to two services, the product
 * client and then the app client, with frame waits between. Events can be fired before a hub
 * exists; they wait. Start-up is a chain: ask for the player's country, wait for that answer or
 * its failure, wait for the remote configuration, then mark the dependencies ready, which opens
 * the queue. A single routine drains it, refreshing the user properties before each event. The
 * audience rules (country, purchase, debug, essential list) hold back events for the product
 * client only.
 */
#include "frame/analytics/ManagerAnalytics.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>

#include "actionphase/collectibles/ManagerCIG.h"
#include "frame/Constants.h"
#include "frame/CrashlyticsInit.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/FirebaseRemoteConfig.h"
#include "frame/GameHost.h"
#include "frame/GetABITool.h"
#include "frame/InitializationController.h"
#include "frame/ManagerDebug.h"
#include "frame/ManagerErrors.h"
#include "frame/ManagerScenes.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManagerImpl.h"
#include "frame/analytics/AmplitudeAnalitycsController.h"
#include "frame/analytics/IPLocationUtil.h"
#include "monetization/store/ManagerPopups.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "reporting/analytics/AnalyticsRegistry.h"
#include "reporting/analytics/FTUEEvent.h"
#include "reporting/analytics/MSBundleAnalytics.h"
#include "vehicle/car/CarTricks_Distance.h"
#include "world/quality/AndroidMemoryManagerAPI.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/SilentBenchManager.h"

namespace {
// A named member travels as an enum value with its name; a number that matches no member is sent
// as a plain integer, so an out-of-range value still shows up.
template <class E>
AnalyticsValue ManagerAnalyticsEnum(E value)
{
    const auto name = EnumName(value);
    return name ? AnalyticsValue::EnumMember(*name) : AnalyticsValue(static_cast<int>(value));
}

int ManagerAnalyticsSessions()
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    return record ? record->playerSessions() : 0;
}

void ManagerAnalyticsLog(LogType type, const std::string& text)
{
    if (Engine* engine = GameHost::TryEngine()) engine->log().Write(type, text);
}

// The old-version name, the catalogue name and the number of a car.
void ManagerAnalyticsCarNames(AnalyticsProperties& map, CarID carID, bool numberBeforeName)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    map.Set("car_id", ManagerCarInfo::CarId_RMK_to_Original_Enum(carID));
    if (numberBeforeName) map.Set("car_id_noconversion", ManagerAnalyticsEnum(carID));
    map.Set("car_id_name", cars ? cars->GetCarNameByCarID(carID) : std::string());
    if (!numberBeforeName) map.Set("car_id_noconversion", ManagerAnalyticsEnum(carID));
}

// The delivery figures hold flags, counts and texts.
AnalyticsValue ManagerAnalyticsDeliveryValue(const std::any& value)
{
    // Each cast matches the stored type exactly, so a long or a character pointer put into the
    // delivery data comes out as null. A new kind of figure needs a branch of its own here.
    if (const bool* flag = std::any_cast<bool>(&value)) return *flag;
    if (const int* number = std::any_cast<int>(&value)) return *number;
    if (const std::string* text = std::any_cast<std::string>(&value)) return *text;
    return nullptr;
}

std::vector<AppAnalyticsParameter> ManagerAnalyticsAppParameters(const AnalyticsProperties& map)
{
    std::vector<AppAnalyticsParameter> parameters;
    parameters.reserve(map.size());
    for (const auto& [name, value] : map) {
        AppAnalyticsParameter parameter;
        switch (value.kind) {
        case AnalyticsValue::Kind::Null: break;
        case AnalyticsValue::Kind::Integer:
            parameter = {name, AppAnalyticsParameter::Type::Int64, {}, value.integer, 0.0};
            break;
        case AnalyticsValue::Kind::Single:
        case AnalyticsValue::Kind::Double:
            parameter = {name, AppAnalyticsParameter::Type::Double, {}, 0, value.number};
            break;
        default: parameter = {name, AppAnalyticsParameter::Type::Text, value.TextForm(), 0, 0.0};
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}
}  // namespace

std::unique_ptr<AmplitudeAnalitycsController> ManagerAnalytics::amplitudeController;

ManagerAnalytics::ManagerAnalytics() { coppaDependency = true; }

ManagerAnalytics::~ManagerAnalytics()
{
    // Only the active hub clears the pointer: when a second instance has been enabled since,
    // destroying the first must not cut off the new one.
    if (activeHub == this) activeHub = nullptr;
}

void ManagerAnalytics::ResetForNewRun()
{
    queuedEvents.clear();
    userProperties = {};
    dataCollectSended = false;
    initializing = false;
    amplitudeController.reset();
    StartAppLaunched.Clear();
    OnAmplitudeReady.Clear();
}

const std::string& ManagerAnalytics::DeviceId()
{
    static const std::string none;
    ProductAnalytics* product = GameHost::analytics().product;
    return product ? product->DeviceId() : none;
}

// ---- Queueing -------------------------------------------------------------------------------------------------

void ManagerAnalytics::FireGenericEvent(EventType type, EventParameters parameters)
{
    // The event joins the queue whether or not a hub is active. With none, it stays there until a
    // hub is enabled and its dependencies are ready, and then goes out in order of arrival.
    queuedEvents.push_back({type, std::move(parameters)});
    if (activeHub) activeHub->StartDrainIfIdle();
}

void ManagerAnalytics::FireCarUnlocked(CarID carID, CarUnlockedBy_Original unlockType)
{
    AnalyticsProperties map;
    ManagerAnalyticsCarNames(map, carID, false);
    map.Set("unlock_type", ManagerAnalyticsEnum(unlockType));
    FireGenericEvent(EventType::car_ready_to_unlock, std::move(map));
}

void ManagerAnalytics::FireNew_km_traveled(Vector3 position)
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    const CarID car = record ? record->selectedCar() : CarID{};
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* carInfo = cars ? cars->GetCarInfoByCarID(car) : nullptr;
    const std::string skin = carInfo && carInfo->carPersistentData ? carInfo->carPersistentData->skinID() : std::string();
    // An empty skin id, which also covers a car without catalogue or saved data, is reported as
    // CUSTOM_SKIN.
    FireGenericEvent(EventType::new_km_traveled, {{"position", position.ToString()},
                                                  {"megaskin_id", skin.empty() ? std::string("CUSTOM_SKIN") : skin},
                                                  {"car_id", ManagerAnalyticsEnum(car)}});
}

void ManagerAnalytics::FireEndsChallenge(ChallengeID challengeID, int challengeScore, int challengeProgress,
                                         const std::string& result)
{
    FireGenericEvent(EventType::challenge_ends, {{"challenge_id", ManagerAnalyticsEnum(challengeID)},
                                                 {"challenge_score", challengeScore},
                                                 {"challenge_progress", challengeProgress},
                                                 {"challenge_result", result}});
}

void ManagerAnalytics::FireStartChallenge(ChallengeID challengeID)
{
    FireGenericEvent(EventType::challenge_start, {{"challenge_id_noconversion", ManagerAnalyticsEnum(challengeID)}});
}

void ManagerAnalytics::FireZoneChanged(const std::string& zoneTo)
{
    FireGenericEvent(EventType::zone_changed, {{"zone_to", zoneTo}});
}

void ManagerAnalytics::FireGarageAccess(const std::string& access)
{
    FireGenericEvent(EventType::garage_access, {{"garage_id", access}});
}

void ManagerAnalytics::FireOpenStore(std::string_view placementName)
{
    FireGenericEvent(EventType::iap_shop_access, {{"placement", std::string(placementName)}});
}

void ManagerAnalytics::FireStartGame(bool physicalGarage, int garageID)
{
    ManagerScenes* scenes = ManagerScenes::instance();
    const GameMode mode = scenes ? scenes->currentGameMode : GameMode::None;
    // The garage number counts only for a physical garage; otherwise 0 is sent whatever garageID
    // holds. A missing scene manager gives GameMode::None.
    FireGenericEvent(EventType::start_game,
                     {{"garage_id", physicalGarage ? garageID : 0}, {"game_mode", ManagerAnalyticsEnum(mode)}});
}

void ManagerAnalytics::FireCustomizationEnter(CarID carID, std::string_view placement)
{
    AnalyticsProperties map;
    ManagerAnalyticsCarNames(map, carID, true);
    map.Set("placement", std::string(placement));
    MSBundleAnalytics::GetDeliveryData(carID, map);
    FireGenericEvent(EventType::enter_customization, std::move(map));
}

void ManagerAnalytics::FireMenuScrollClicked(std::string_view type)
{
    FireGenericEvent(EventType::menu_scroll_clicked, {{"type", std::string(type)}});
}

void ManagerAnalytics::FirePopUpClicked(const std::string& popupId)
{
    ManagerPopups* popups = ManagerPopups::instance();
    FireGenericEvent(EventType::pop_up_clicked,
                     {{"pop_up_id", popupId},
                      {"trigger_type", popups ? ManagerAnalyticsEnum(popups->lastTriggerType) : AnalyticsValue("none")},
                      {"placement", popups ? ManagerAnalyticsEnum(popups->lastPlacement) : AnalyticsValue("none")},
                      {"user_session", ManagerAnalyticsSessions()}});
}

void ManagerAnalytics::FireSocialButtonTapped(const std::string& placement)
{
    FireGenericEvent(EventType::login_social_button_tapped, {{"placement", placement}});
}

void ManagerAnalytics::FireLogInSocial(LoginSocialPlacement placement)
{
    FireGenericEvent(EventType::login_social_button, {{"placement", ManagerAnalyticsEnum(placement)}});
}

void ManagerAnalytics::FireCloudConflict(const std::string& conflictType)
{
    FireGenericEvent(EventType::cloud_conflict, {{"type", conflictType}});
}

void ManagerAnalytics::FireCloudLoadingError() { FireGenericEvent(EventType::cloud_loading_error, {}); }

void ManagerAnalytics::FireFTUEMetrics(const FTUEEvent& metric)
{
    AnalyticsProperties map;
    for (const auto& [name, parameter] : metric.analiticsValues) map.Set(name, parameter.Value);
    FireGenericEvent(metric.key, std::move(map));
}

// The limits are tested from widest to narrowest and each is inclusive, so the first match is the
// right bucket. A 2400 by 1080 screen has 2.22 and gives 19:9; 1920 by 1080 has 1.778 and gives
// 16:9; 1.6 falls into 14:9 - 16:9. Reordering the tests would let a low limit catch wide screens.
const char* ManagerAnalytics::AspectRatioBucket(float aspect)
{
    if (aspect >= 2.110204f) return "19:9";
    if (aspect >= 1.776632f) return "16:9";
    if (aspect >= 1.5555556f) return "14:9 - 16:9";
    if (aspect >= 1.3333334f) return "4:3 - 14:9";
    return "< 4:3";
}

void ManagerAnalytics::FireStartAppDataCollect()
{
    if (dataCollectSended) return;
    // Set before the data is gathered, so a second call in the same run does nothing;
    // ResetForNewRun allows it again.
    dataCollectSended = true;
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    TimeManagerImpl* clock = TimeManagerImpl::instance();
    const TimeDataInfo* timeData = clock ? clock->GetData() : nullptr;
    InitializationController* start = InitializationController::instance();
    Engine* engine = GameHost::TryEngine();
    const Camera* camera = engine ? engine->FindObjectOfType<Camera>() : nullptr;
    // Missing sources have fallbacks: 0 days played, empty texts, and an aspect of 0.0, which
    // lands in the lowest bucket. The memory threshold is divided by 1048576 and cut to a whole
    // number, so 209715200 is sent as 200.
    FireGenericEvent(
        EventType::start_app_data_collect,
        {{"benchmark_score", SilentBenchManager::score_analytcs},
         {"days_played", timeData ? timeData->GetPlayedDays() : 0},
         {"hud_aspect_ratio", camera ? AspectRatioBucket(camera->aspect()) : AspectRatioBucket(0.0f)},
         {"app_language", record ? record->languageCode() : std::string()},
         {"session_played", ManagerAnalyticsSessions()},
         {"total_memory", PerformanceManager::GetSystemMemoryBlock()},
         {"memory_low_threshold", static_cast<long>(AndroidMemoryManagerAPI::GetLowMemoryThreshold() / (1024 * 1024))},
         {"silent_download_attempts", DeliveryLoader::silentDownloadAttempts},
         {"silent_download_status", DeliveryLoader::GetDownloadStatus()},
         {"last_app_version", TimeDataInfo::upgradingFromVersion()},
         {"systems_init", start ? start->GetMainModulesStatusCode() : std::string()},
         {"ABI", DAREdovu::Utils::GetABITool::GetABI()}});
}

// ---- Audience rules -------------------------------------------------------------------------------------------

bool ManagerAnalytics::IsEssentialEvent(EventType type) const
{
    if (!onlyEssentialMetrics) return true;
    return std::find(essentialEvents.begin(), essentialEvents.end(), type) != essentialEvents.end();
}

bool ManagerAnalytics::IsAvailableCountry(const std::string* country) const
{
    RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) {
        ManagerAnalyticsLog(LogType::Error, "[ManagerAnalytics] Countries null");
        return false;
    }
    if (!country) {
        ManagerAnalyticsLog(LogType::Error, "[ManagerAnalytics] country null");
        return false;
    }
    const std::vector<std::string>& countries = config->inGameData->remoteParams.amplitude_countries;
    // Entries are compared exactly, case included, with the country text. The entry any_country
    // lets in every country, but only after the null check above, so a player whose country is
    // none is still refused.
    return std::any_of(countries.begin(), countries.end(),
                       [&](const std::string& entry) { return entry == *country || entry == "any_country"; });
}

void ManagerAnalytics::SetAnalyticsUser()
{
    if (ManagerDebug::IsDebugModuleActived(DebugFeatures::Analytics)) debugMetrics = true;
    // The pointer refers to the shared userCountry, so it is used at once and not kept. A reply
    // without a country leaves the optional empty, and the country then counts as not valid.
    const std::string* country = ipLocation && IPLocationUtil::userCountry ? &*IPLocationUtil::userCountry : nullptr;
    isValidCountry = ipLocation && country && IsAvailableCountry(country);
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    isPayingUser = record && record->hasBoughtSomething();
}

void ManagerAnalytics::LoadEssentialEvents(const std::vector<std::string>& names)
{
    // Cleared first so a second load replaces the list instead of adding to it. Names that match
    // no event type are skipped without a log entry; only a completely empty result gives a
    // warning.
    essentialEvents.clear();
    for (const std::string& name : names) {
        const std::optional<EventType> type = ParseEnum<EventType>(name);
        if (type) essentialEvents.push_back(*type);
    }
    if (essentialEvents.empty()) ManagerAnalyticsLog(LogType::Warning, "Zero remote events loaded");
}

// ---- User properties ------------------------------------------------------------------------------------------

std::int64_t ManagerAnalytics::TpfMicroseconds(double meanFrameSeconds)
{
    // Rounds to the nearest whole microsecond: a mean frame of 0.0166667 s is 16666.7 and becomes
    // 16667.
    return static_cast<std::int64_t>(std::nearbyint(meanFrameSeconds * 1000000.0));
}

void ManagerAnalytics::SetUserPropertiesPlatforms(UserProperty property, AnalyticsValue value, bool forzeSend)
{
    // The property must be a named member of UserProperty, because the looked-up name is
    // dereferenced directly. The value is stored in the shared set either way; forzeSend also
    // pushes the whole set now, not just this value, and otherwise it leaves with the next
    // refresh.
    userProperties.Set(std::string(*EnumName(property)), std::move(value));
    if (forzeSend && amplitudeController) amplitudeController->SetUserProperties(userProperties);
}

void ManagerAnalytics::RefreshUserProperties()
{
    // One failing source must not stop the sending: values set before the exception stay, and the
    // set is still sent after the catch block.
    try {
        PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
        ManagerScenes* scenes = ManagerScenes::instance();
        ManagerCarInfo* cars = ManagerCarInfo::instance();
        userProperties.Set("car_id_noconversion", ManagerAnalyticsEnum(record ? record->selectedCar() : CarID{}));
        userProperties.Set("game_mode", ManagerAnalyticsEnum(scenes ? scenes->currentGameMode : GameMode::None));
        // The cast cuts the fraction, so 12999 m is reported as 12 kilometers.
        userProperties.Set("kilometers", static_cast<int>(record ? record->totalMetersDriven() / 1000.0f : 0.0f));
        userProperties.Set("cars_unlocked", cars ? cars->GetNumOfCarsUnlockeds() : 0);
        if (TimeManager* clock = TimeManager::instance()) {
            userProperties.Set("is_internet_connected", clock->isInternetAvailable());
        }
        PerformanceManager* performance = PerformanceManager::instance();
        // This and the sources below are optional: when one is missing, its key keeps the value of
        // an earlier refresh, or stays absent if it was never set.
        if (performance && performance->GetActualProfile()) {
            userProperties.Set("graphic_info", performance->GetActualProfile()->nameId + "_" +
                                                   ManagerAnalyticsEnum(performance->GetState()).text + "_" +
                                                   (performance->secureCheckActive() ? "True" : "False"));
        }
        ManagerCIG* collectibles = ManagerCIG::instance();
        if (collectibles && collectibles->record()) {
            userProperties.Set("cigs_collected", collectibles->record()->totalCigPicked());
        }
        if (FPSMeasurement* fps = FPSMeasurement::instance()) {
            const auto stats = fps->GetLastSecondsFpsStats(static_cast<float>(FPS_PROPERTY_SECS));
            userProperties.Set("tpf_avr", static_cast<long>(TpfMicroseconds(stats.mean)));
        }
    } catch (const std::exception& error) {
        ManagerAnalyticsLog(LogType::Error, std::string("ManagerAnalytics SetUserProperties Error ") + error.what());
        ManagerErrors::BreadcrumbMessage(error.what());
    }
    if (amplitudeController) amplitudeController->SetUserProperties(userProperties);
    SendUserPropertyFGA();
}

void ManagerAnalytics::SendUserPropertyFGA()
{
    AppAnalytics* app = GameHost::analytics().app;
    // Until Firebase is ready the values simply stay in userProperties and go out with a later
    // refresh.
    if (!app || CrashlyticsInit::IsFirebaseInitialized != CrashlyticsInit::FirebaseState::Ready) return;
    try {
        for (const auto& [name, value] : userProperties) app->SetUserProperty(name, value.TextForm());
    } catch (const std::exception& error) {
        const std::string text = std::string("ManagerAnalytics Excepcion SendingGAUserProperty ") + error.what();
        ManagerAnalyticsLog(LogType::Error, text);
        ManagerErrors::BreadcrumbMessage(text);
    }
}

// ---- Start-up -------------------------------------------------------------------------------------------------

bool ManagerAnalytics::CanInitialize()
{
    FirebaseRemoteConfig* fetcher = FirebaseRemoteConfig::instance();
    return fetcher && fetcher->initialized() && !initializing;
}

void ManagerAnalytics::Initialize(std::function<void()> onInitialize)
{
    if (initialized() || initializing) return;
    isRemoteConfigReady = false;
    initializing = true;
    state = PluginState::INITIALIZING;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::ManagerAnalytics, PluginState::INITIALIZING);
    onInitializeCallback = std::move(onInitialize);
    const bool debug = ManagerDebug::IsDebugModuleActived(DebugFeatures::Analytics);
    amplitudeController = std::make_unique<AmplitudeAnalitycsController>(Constants::GetAmplitudeID(), debug);
    ipLocation = gameObject().GetComponent<IPLocationUtil>();
    if (!ipLocation) ipLocation = &gameObject().AddComponent<IPLocationUtil>();
    SetUpExtensions();
    for (const auto& extension : extensions) extension->Initialize();
    // Subscribed before Request, which can answer within the call itself: with a country already
    // known or no endpoint configured it raises its event at once, and start-up would otherwise
    // wait for an answer already given. Each Remove guards against a double subscription.
    IPLocationUtil::OnIPLocated.Remove(this, &ManagerAnalytics::OnIPLocated);
    IPLocationUtil::OnIPLocated.Add(this, &ManagerAnalytics::OnIPLocated);
    IPLocationUtil::OnIPLocationFailed.Remove(this, &ManagerAnalytics::OnIPLocationFailed);
    IPLocationUtil::OnIPLocationFailed.Add(this, &ManagerAnalytics::OnIPLocationFailed);
    ipLocation->Request();
}

void ManagerAnalytics::SetUpExtensions()
{
    // Both OnEnable and Initialize call this; the check lets whichever comes first create the set,
    // so the extensions are not built twice.
    if (extensions.empty()) extensions = CreateAnalyticsExtensions();
}

void ManagerAnalytics::OnIPLocated(std::string)
{
    // The first answer ends the wait for both outcomes. The locator can search again when the
    // device comes back online, and that later result must not run the start-up steps a second
    // time.
    IPLocationUtil::OnIPLocated.Remove(this, &ManagerAnalytics::OnIPLocated);
    IPLocationUtil::OnIPLocationFailed.Remove(this, &ManagerAnalytics::OnIPLocationFailed);
    AfterCountryAnswer();
}

void ManagerAnalytics::OnIPLocationFailed()
{
    IPLocationUtil::OnIPLocated.Remove(this, &ManagerAnalytics::OnIPLocated);
    IPLocationUtil::OnIPLocationFailed.Remove(this, &ManagerAnalytics::OnIPLocationFailed);
    isValidCountry = false;
    AfterCountryAnswer();
}

void ManagerAnalytics::AfterCountryAnswer()
{
    RemoteConfig* config = RemoteConfig::instance();
    // Country and configuration can arrive in either order. If the configuration is already read,
    // start-up goes on now; otherwise the event continues it.
    if (config && config->isRemoteConfigReaded) return HandleRemoteConfig();
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerAnalytics::OnRemoteConfigReaded);
    RemoteConfig::RemoteConfigReaded.Add(this, &ManagerAnalytics::OnRemoteConfigReaded);
}

void ManagerAnalytics::OnRemoteConfigReaded() { HandleRemoteConfig(); }

void ManagerAnalytics::HandleRemoteConfig()
{
    // Runs on each pass so the audience flags follow the current country, configuration and
    // purchases; the block below runs once per start.
    SetAnalyticsUser();
    if (!isRemoteConfigReady) {
        isRemoteConfigReady = true;
        RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerAnalytics::OnRemoteConfigReaded);
        SetDependenciesReady();
        RemoteConfig* config = RemoteConfig::instance();
        LoadEssentialEvents(config && config->inGameData ? config->inGameData->remoteParams.essential_Events
                                                         : std::vector<std::string>{});
        // The start_app event goes to the back of the queue, behind events that were fired before
        // the hub became ready.
        QueueStartApp();
    }
    state = PluginState::READY;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::ManagerAnalytics, PluginState::READY);
    initializing = false;
    // Read before isInitialized is set, since it decides whether the callback is due. The exchange
    // empties the stored callback before it runs, so it cannot be called twice even if it leads
    // back here.
    const bool first = !initialized();
    isInitialized = true;
    OnAmplitudeReady.Raise();
    if (first && onInitializeCallback) std::exchange(onInitializeCallback, nullptr)();
}

void ManagerAnalytics::SetDependenciesReady()
{
    // Keeps the session count from rising more than once for this hub.
    if (allDependenciesReady) return;
    SetAnalyticsUser();
    if (ManagerPlayerData* players = ManagerPlayerData::instance()) {
        PlayerInfo& profile = players->GetDefaultPlayerInfo();
        profile.SetAmplitudeSessions(profile.amplitudeSessions() + 1);
    }
    // Must be set before the drain starts, because StartDrainIfIdle refuses to run without it.
    // Events fired by StartAppLaunched listeners may start the drain first, and the call below
    // then does nothing.
    allDependenciesReady = true;
    StartAppLaunched.Raise();
    StartDrainIfIdle();
}

void ManagerAnalytics::QueueStartApp()
{
    // The flag stops a nested call, should something in this method lead back here; it is cleared
    // at the end, so a later separate call queues the event again.
    if (proccessingStartApp) return;
    proccessingStartApp = true;
    DeliveryLoader* loader = DeliveryLoader::instance();
    DeliveryLoader::analyticsData["hd_assets_code"] = loader ? loader->GetDeliveryHDStatusCode() : std::string();
    AnalyticsProperties map;
    for (const auto& [key, value] : DeliveryLoader::analyticsData) map.Set(key, ManagerAnalyticsDeliveryValue(value));
    FireGenericEvent(EventType::start_app, std::move(map));
    proccessingStartApp = false;
}

// ---- The drain ------------------------------------------------------------------------------------------------

void ManagerAnalytics::StartDrainIfIdle()
{
    // Callers do not check the state first: a routine starts only when the dependencies are ready,
    // none is running and there is something to send.
    if (!allDependenciesReady || draining || queuedEvents.empty()) return;
    draining = true;
    eventQueueProcess = StartRoutine(EventQueueProcess());
}

Routine ManagerAnalytics::EventQueueProcess()
{
    while (!queuedEvents.empty()) {
        // Refreshed for each event, so the properties describe the game shortly before that event
        // is sent, not when it was fired.
        RefreshUserProperties();
        co_await WaitFrames{kFramesBeforeProductSend};
        // The queue can be emptied by ResetForNewRun during the wait, and calling front on an
        // empty queue is undefined.
        if (queuedEvents.empty()) break;
        // Taken out of the queue before sending, so the routine owns the event across the waits
        // and changes to the queue cannot affect it. Both services get this same object.
        const QueuedEvent event = std::move(queuedEvents.front());
        queuedEvents.pop_front();
        FireAmplitudeEvent(event);
        co_await WaitFrames{kFramesBeforeAppSend};
        FireGAEvent(event);
        co_await WaitFrames{kFramesAfterSend};
    }
    draining = false;
}

void ManagerAnalytics::FireAmplitudeEvent(const QueuedEvent& event)
{
    const bool essential = IsEssentialEvent(event.type);
    // An essential event needs one of three reasons to go out: debug, a paying user or an accepted
    // country. Any other event goes out only in debug. Without debug, a player outside the
    // countries who has bought nothing therefore sends nothing to the product client, while
    // FireGAEvent still passes the event to the app client.
    const bool allowed = essential ? (debugMetrics || isPayingUser || isValidCountry) : debugMetrics;
    if (!allowed || !amplitudeController) return;
    ManagerErrors::Metadata metadata{{"event", EventName(event.type)}};
    for (const auto& [name, value] : event.parameters) {
        if (!value.isNull()) metadata.emplace_back(name, value.TextForm());
    }
    ManagerErrors::BreadcrumbMessage("Sending event", ManagerErrors::BreadcrumbType::User, &metadata);
    amplitudeController->LogEvent(EventName(event.type), event.parameters);
}

void ManagerAnalytics::FireGAEvent(const QueuedEvent& event)
{
    AppAnalytics* app = GameHost::analytics().app;
    if (!app || !allDependenciesReady) return;
    if (event.parameters.empty()) return app->LogEvent(EventName(event.type));
    app->LogEvent(EventName(event.type), ManagerAnalyticsAppParameters(event.parameters));
}

void ManagerAnalytics::FireRevenue(const std::string& isoCode, double localizedPrice, const std::string& productID,
                                   double realPrice, const std::string& purchaseToken,
                                   const std::string& receiptSignature)
{
    // Revenue skips the queue and the audience rules and is sent at once. The refresh comes first
    // so that the properties reach the client before the purchase they describe. The localized
    // price is narrowed to a float, while the real price stays a double.
    const AnalyticsProperties map{{"isoCode", isoCode}, {"localizedPrize", static_cast<float>(localizedPrice)}};
    RefreshUserProperties();
    if (amplitudeController) amplitudeController->LogRevenue(productID, realPrice, purchaseToken, receiptSignature, map);
}

// ---- Engine hooks ---------------------------------------------------------------------------------------------

void ManagerAnalytics::OnEnable()
{
    // The hub enabled last receives the drain requests of FireGenericEvent.
    activeHub = this;
    SetUpExtensions();
    for (const auto& extension : extensions) extension->OnEnable();
    CarTricks_Distance::NewKmTravelled.Remove(this, &ManagerAnalytics::OnNewKmTravelled);
    CarTricks_Distance::NewKmTravelled.Add(this, &ManagerAnalytics::OnNewKmTravelled);
    // Picks up events that were queued while no hub was active; before the dependencies are ready
    // this does nothing.
    StartDrainIfIdle();
}

void ManagerAnalytics::Start()
{
    if (lowMemoryListening) return;
    lowMemoryListening = true;
    engine().lowMemory.Add(this, &ManagerAnalytics::OnLowMemory);
}

void ManagerAnalytics::OnDisable()
{
    if (activeHub == this) activeHub = nullptr;
    // Cleared so the next OnEnable can start a new drain; events still queued wait until then.
    draining = false;
    IPLocationUtil::OnIPLocated.Remove(this, &ManagerAnalytics::OnIPLocated);
    IPLocationUtil::OnIPLocationFailed.Remove(this, &ManagerAnalytics::OnIPLocationFailed);
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerAnalytics::OnRemoteConfigReaded);
    CarTricks_Distance::NewKmTravelled.Remove(this, &ManagerAnalytics::OnNewKmTravelled);
    for (const auto& extension : extensions) extension->OnDisable();
}

void ManagerAnalytics::OnNewKmTravelled(Vector3 position) { FireNew_km_traveled(position); }

void ManagerAnalytics::OnLowMemory()
{
    try {
        Device* device = GameHost::device();
        ManagerErrors::BreadcrumbMessage("Low Memory");
        FireGenericEvent(EventType::low_memory,
                         {{"is_focused", engine().isFocused()},
                          {"internet_reachability",
                           static_cast<int>(device ? device->internetReachability() : NetworkReachability::NotReachable)}});
    } catch (const std::exception& error) {
        ManagerErrors::BreadcrumbMessage(std::string("Low Memory") + error.what());
    }
}

const char* ManagerAnalytics::EventName(EventType type)
{
    const auto name = EnumName(type);
    // The name is passed on as a C string, so it has to end in a null character; a type without a
    // name gives empty text.
    return name ? name->data() : "";
}
