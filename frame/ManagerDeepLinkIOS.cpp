/*
 * Remembers the latest link and the screen it names, and acts on that screen once, when
 * PostCoppaServicesInitialized fires. Awake collects links from three sources: the
 * DeepLinkActivated event, LaunchUrl and TakeUnheard. They all go through OnDeepLinkActivated, and
 * the last one naming a screen wins.
 */
#include "frame/ManagerDeepLinkIOS.h"

#include "frame/InitializationController.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frontend/menu/UIGameMode.h"
#include "monetization/store/ManagerPopups.h"
#include "platform/deep_links.h"
#include "platform/engine.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
void ManagerDeepLinkIOSHoldPopups()
{
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->dontShowNow = true;
}
}  // namespace

bool ManagerDeepLinkIOS::ScreenOf(const std::string& link, std::string& screenName)
{
    const std::size_t slashes = link.find("//");
    if (slashes == std::string::npos) return false;
    const std::size_t start = slashes + 2;
    const std::size_t query = link.find('?', start);
    // For "a//tle-traffic?b" start is 3 and query 14, so 11 characters are taken: "tle-traffic".
    // Without a "?" the rest of the link is taken.
    screenName = link.substr(start, query == std::string::npos ? std::string::npos : query - start);
    return true;
}

void ManagerDeepLinkIOS::Awake()
{
    if (current && current.get() != this) {
        // Returns before subscribing, so the duplicate hears no links.
        engine().Destroy(gameObject());
        return;
    }
    current = *this;
    InitializationController::PostCoppaServicesInitialized.Remove(this, &ManagerDeepLinkIOS::OnPostCoppaServicesInitialized);
    InitializationController::PostCoppaServicesInitialized.Add(this, &ManagerDeepLinkIOS::OnPostCoppaServicesInitialized);
    if (platform) platform->DeepLinkActivated.Add(this, &ManagerDeepLinkIOS::OnDeepLinkActivated);
    const std::string launch = platform ? platform->LaunchUrl() : std::string();
    if (launch.empty()) deeplinkURL = kNoLink;
    else OnDeepLinkActivated(launch);
    if (platform) {
        for (const std::string& link : platform->TakeUnheard()) OnDeepLinkActivated(link);
    }
    engine().DontDestroyOnLoad(gameObject());
}

void ManagerDeepLinkIOS::OnDestroy()
{
    InitializationController::PostCoppaServicesInitialized.Remove(this, &ManagerDeepLinkIOS::OnPostCoppaServicesInitialized);
    if (platform) platform->DeepLinkActivated.Remove(this, &ManagerDeepLinkIOS::OnDeepLinkActivated);
    // A duplicate being destroyed must not clear the first component's registration.
    if (current.get() == this) current = nullptr;
}

void ManagerDeepLinkIOS::OnDeepLinkActivated(std::string link)
{
    engine().log().Info("Deep link: " + link);
    deeplinkURL = link;
    std::string named;
    // A link without "//" replaces deeplinkURL but leaves the earlier screen.
    if (ScreenOf(link, named)) screen = named;
}

void ManagerDeepLinkIOS::OnPostCoppaServicesInitialized()
{
    InitializationController::PostCoppaServicesInitialized.Remove(this, &ManagerDeepLinkIOS::OnPostCoppaServicesInitialized);
    ManagerDeepLinkIOSHoldPopups();
    // Links heard before this moment count too, not just the launch link.
    if (screen == kGameModesScreen) StartRoutine(OpenGameModes());
}

Routine ManagerDeepLinkIOS::OpenGameModes()
{
    co_await NextFrame{};
    // Set again because the flag may have changed during the frame's wait.
    ManagerDeepLinkIOSHoldPopups();
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen<UIGameMode>();
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::tle_deeplink_gamemodes, {});
}
