/*
 * Starts the ads network and tells it beforehand what it needs. Init sets up event delivery, then
 * SetMediation passes the test devices, hooks extra parameters into interstitial and rewarded
 * requests and forwards a stored consent answer, and only then is the network initialized. Its
 * answer comes back through a callback that raises onInitialize and logs the adapter states.
 * Without a network the set-up still runs, but that callback is not registered.
 */
#include "monetization/ads/AdmobPluginInitialization.h"

#include "frame/CoppaManager.h"
#include "frame/GameHost.h"
#include "monetization/ads/ManagerAds.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace Refactor {
namespace {

void AdmobPluginInitializationLog(const std::string& line)
{
    if (Engine* engine = GameHost::TryEngine()) engine->log().Info(line, "Ads");
}

void AdmobPluginInitializationAddExtras(AdRequest& request, const char* format)
{
    // Joined with commas and none in front: placements a and b give "a,b", stored under a key made
    // of partner, format and the word placements.
    std::string placements;
    for (const std::string& placement : AdmobPluginInitialization::kFourthPartnerPlacements) {
        placements += placements.empty() ? placement : "," + placement;
    }
    request.mediationExtras[std::string(AdmobPluginInitialization::kFourthPartner) + "." + format + ".placements"] = placements;
}

}  // namespace

AdmobPluginInitialization::~AdmobPluginInitialization()
{
    CoppaManager::CoppaAccepted.Remove(EventKey::Explicit(this));
}

std::string AdmobPluginInitialization::AdPluginDebug::AdapterLine(const std::string& adapter, bool ready)
{
    return ready ? "Adapter: " + adapter + "<color=green> is initialized</color>."
                 : "Adapter: " + adapter + " <color=red>not ready</color>.";
}

void AdmobPluginInitialization::AdPluginDebug::Execute(const AdsInitStatus& status)
{
    // Only the exact text Ready counts as ready; any other state is logged as not ready.
    for (const auto& [adapter, state] : status.adapterStates) AdmobPluginInitializationLog(AdapterLine(adapter, state == "Ready"));
}

AdmobPluginInitialization& AdmobPluginInitialization::Init()
{
    adPluginModule = std::make_unique<AdPluginDebug>();
    if (AdsNetwork* network = GameHost::ads()) network->SetRaiseAdEventsOnMainThread(true);
    SetMediation();
    if (AdsNetwork* network = GameHost::ads()) {
        // The answer may come after this object is gone, so the weak token is tested before the
        // object is touched.
        network->Initialize([this, alive = std::weak_ptr<char>(alive)](const AdsInitStatus& status) {
            if (alive.lock()) OnInitialized(status);
        });
    }
    return *this;
}

void AdmobPluginInitialization::SetMediation()
{
    // The base call fills testDevices, which SetTestDevices reads next.
    AdPluginInitialization::SetMediation();
    SetTestDevices();
    AdRequestConfiguration();
    // With no answer stored yet, no consent call goes out now; the listener below sends them when
    // CoppaAccepted is raised.
    if (HasConsentAnswer()) SetGDPR();
    CoppaManager::CoppaAccepted.Remove(EventKey::Explicit(this));
    CoppaManager::CoppaAccepted.Add(EventKey::Explicit(this), [this] { SetGDPR(); });
}

void AdmobPluginInitialization::SetTestDevices()
{
    AdsNetwork* network = GameHost::ads();
    if (!network) return;
    AdsRequestConfiguration configuration;
    configuration.testDeviceIds = testDevices;
    network->SetRequestConfiguration(configuration);
}

void AdmobPluginInitialization::AdRequestConfiguration()
{
    // Both general controllers must already exist when this runs. The listeners capture nothing,
    // so they do not depend on this object's lifetime.
    managerAds.General(AdOrchestrator::AdType::interstitial)
        ->requestConfiguration.Add(EventKey::Explicit(this, 1),
                                   [](AdRequest& request) { AdmobPluginInitializationAddExtras(request, "interstitial"); });
    managerAds.General(AdOrchestrator::AdType::rewarded)
        ->requestConfiguration.Add(EventKey::Explicit(this, 0),
                                   [](AdRequest& request) { AdmobPluginInitializationAddExtras(request, "rewarded"); });
}

std::vector<AdmobPluginInitialization::ConsentCall> AdmobPluginInitialization::ConsentCalls(bool granted)
{
    const std::string yes = granted ? "true" : "false";
    // SetGDPR sends the calls in this order, so the second partner is initialized before it gets
    // its consent. do_not_sell is the opposite of consent: granted gives false.
    return {
        {"first", "update_gdpr_consent", granted ? "gdpr_consent_available=true;gdpr=1" : "gdpr_consent_available=false;gdpr=0"},
        {"second", "initialize", ""},
        {"third", "set_consent", yes},
        {"third", "set_metadata", granted ? "do_not_sell=false" : "do_not_sell=true"},
        {"fourth", "update_consent_status", granted ? "opted_in;version=" : "opted_out;version="},
        {"fourth", "update_us_privacy_status", granted ? "opted_in" : "opted_out"},
        {"fifth", "set_consent_metadata", "gdpr.consent=" + yes},
        {"fifth", "set_consent_metadata", "privacy.consent=" + yes},
        {"second", "set_user_has_consented", yes},
    };
}

bool AdmobPluginInitialization::HasConsentAnswer()
{
    // The presence of the key is what counts, not its value, so a stored refusal is an answer too.
    const ProtectedPrefs* store = GameHost::protectedPrefs();
    return store && store->HasKey(CoppaManager::kCoppaKey);
}

// The player's consent answer decides; a missing or refused one denies in every call.
void AdmobPluginInitialization::SetGDPR()
{
    const bool granted = CoppaManager::CheckCoppaStatus();
    sentConsent = ConsentCalls(granted);
    AdsNetwork* network = GameHost::ads();
    if (!network) return;
    for (const ConsentCall& call : sentConsent) network->SetConsent(call.partner, call.call, call.value, granted);
}

void AdmobPluginInitialization::OnInitialized(const AdsInitStatus& status)
{
    // Listeners hear of the start whatever the adapters report; the adapter states are only
    // logged.
    onInitialize.Raise();
    adPluginModule->Execute(status);
    std::string line = "Ads network started:";
    for (const auto& [adapter, state] : status.adapterStates) line += " " + adapter + "=" + state;
    AdmobPluginInitializationLog(line);
}

}  // namespace Refactor
