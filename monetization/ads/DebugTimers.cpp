/*
 * Fills the ad configuration panel's labels from the current state of the game's singletons. On
 * each refresh the file-local helpers look up the remote configuration, the time manager and the
 * popups manager again, and every resulting text goes to its label through one writer. Nothing is
 * cached between refreshes. A missing manager or configuration gives "False" or an empty text, so
 * the panel can be filled before they exist.
 */
#include "monetization/ads/DebugTimers.h"

#include <sstream>
#include <string>
#include <utility>

#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/ads/Network_Analytic_Placement.h"
#include "monetization/store/ManagerPopups.h"

namespace {
void DebugTimersWrite(const Ref<Text>& label, std::string text)
{
    // A label reference that yields null is skipped, so one absent label does not stop the others
    // from being written.
    if (Text* shown = label.get()) shown->SetText(std::move(text));
}

// A float as the platform prints one by default ("150.7").
std::string DebugTimersNumber(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The remote configuration in use: the downloaded one once read, else none.
const RemoteData* DebugTimersConfiguration()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config ? config->inGameData.get() : nullptr;
}

std::string DebugTimersServers()
{
    const TimeManager* time = TimeManager::instance();
    const InternetTimeUtility* utility = time ? time->internetTimeUtiliy.get() : nullptr;
    std::string text;
    if (!utility) return text;
    // Each name brings its own separator, so servers a and b give " - a - b", with the leading
    // separator kept.
    for (const std::string& server : utility->serverList) text += " - " + server;
    return text;
}

std::string DebugTimersPopups()
{
    ManagerPopups* popups = ManagerPopups::instance();
    // An empty text means there is no popups manager, as distinct from "over", which means the
    // time has run out.
    if (!popups) return {};
    const float left = popups->PopupSecondsLeft();
    return left <= 0.0f ? std::string("over") : DebugTimersNumber(left);
}
}  // namespace

void DebugTimers::Refresh()
{
    const RemoteData* config = DebugTimersConfiguration();
    // Without a configuration the answer is "False", the same text as for a placement that is not
    // delivered.
    const auto delivered = [config](Network_Analytic_Placement placement) -> std::string {
        const bool on = config && config->abtest_ads_control.GetPlacementDelivered(placement);
        return on ? "True" : "False";
    };
    using P = Network_Analytic_Placement;
    const std::pair<const Ref<Text>*, P> kFlags[] = {
        {&lb_intersitial_in_game_start, P::i_in_game_start}, {&lb_banner_activation, P::banner_default},
        {&lb_intersitial_in_garage, P::i_garage},           {&lb_intersitial_challenge_fail_retry, P::i_challenge_fail_retry},
        {&lb_intersitial_challenge_start, P::i_challenge_start}, {&lb_intersitial_challenge_end, P::i_challenge_end},
        {&lb_intersitial_pause, P::i_pause},                 {&lb_intersitial_in_gameCountdown, P::i_in_game_countdown},
        {&lb_r_home, P::r_currency_home}};
    for (const auto& [label, placement] : kFlags) DebugTimersWrite(*label, delivered(placement));
    DebugTimersWrite(lb_max_videos_per_hour, "obsoleto");
    // With no configuration the label is emptied rather than left with an older number.
    DebugTimersWrite(lb_curency_reward, config ? DebugTimersNumber(config->remoteParams.currency_reward) : std::string());
    DebugTimersWrite(lb_time_servers, DebugTimersServers());
    DebugTimersWrite(lb_popups_timer, DebugTimersPopups());
}
