/*
 * Builds two developer pages for ads and registers them under their template names, in developer
 * builds only. The debug page is put together from three panels, each a component on its own box
 * with a button to show or hide it and one to lay it out again. The builders create the text
 * labels and store them in the components' fields, which is how the components reach them. The
 * test suite page only ties two buttons to its component.
 */
#include "content/devtools/AdDebugTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/BuildFlavour.h"
#include "monetization/ads/AdsTestSuite.h"
#include "monetization/ads/DebugAds.h"
#include "monetization/ads/DebugTimers.h"
#include "monetization/ads/DebugTriggerMasks.h"
#include "monetization/ads/DebugTriggerMasksRemote.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"

namespace {
// Leaves room for 31 whole rows in a panel.
constexpr float kAdDebugTemplatesRow = 0.032f;   // of the panel's height

// A panel spanning min..max of the page with a canvas of its own, shown or hidden by a button above it and laid
// out again by a second one.
template <class T>
T& AdDebugTemplatesPanel(GameObject& page, const std::string& name, Vector2 min, Vector2 max)
{
    // T has to derive from AdDebugPanel and offer the content field, since one pair of handlers
    // serves each panel type.
    GameObject& panel = Box(page, name, min, max, Color(0.0f, 0.0f, 0.0f, 0.7f));
    T& component = panel.AddComponent<T>();
    component.content = panel.AddComponent<Canvas>();
    // Both buttons belong to the page and not to the panel, so they are not among the things
    // hidden with it. They share a strip 0.05 high above it: for a panel from 0.01 to 0.36 the
    // first ends at 0.255 and the second starts at about 0.262.
    DeveloperSpanButton(page, name + "ShowHideButton", name, {min.x, max.y}, {min.x + (max.x - min.x) * 0.7f, max.y + 0.05f})
        .onClick.Add(static_cast<AdDebugPanel*>(&component), &AdDebugPanel::ShowHidePanel);
    DeveloperSpanButton(page, name + "LayoutButton", "Layout", {min.x + (max.x - min.x) * 0.72f, max.y}, {max.x, max.y + 0.05f})
        .onClick.Add(static_cast<AdDebugPanel*>(&component), &AdDebugPanel::ResetLayouts);
    return component;
}

Text& AdDebugTemplatesLabel(GameObject& panel, const std::string& name, int row, const std::string& initial = {})
{
    // Rows count down from the panel's top edge: row 0 spans 1.0 to 0.968, and row 22 spans 0.296
    // to 0.264.
    const float top = 1.0f - kAdDebugTemplatesRow * static_cast<float>(row);
    Text& label = Caption(panel, name, {0.02f, top - kAdDebugTemplatesRow}, {0.98f, top}, UiTheme::kTypeSmall, TextAnchor::MiddleLeft);
    // Without an initial text the label shows its own name, which tells the rows apart until
    // something else is written to them.
    label.SetText(initial.empty() ? name : initial);
    return label;
}

void BuildDebugTimers(GameObject& page)
{
    DebugTimers& timers = AdDebugTemplatesPanel<DebugTimers>(page, "DebugTimers", {0.01f, 0.05f}, {0.36f, 0.88f});
    GameObject& panel = timers.gameObject();
    // Pairs the address of each label field with its object name, so one loop can fill them all.
    // The order here is the order on screen, and a new entry needs nothing but its line, as long
    // as the rows still fit.
    const std::vector<std::pair<Ref<Text>*, const char*>> labels{
        {&timers.lb_version, "lb_version"},
        {&timers.lb_intersitial_in_game_start, "lb_intersitial_in_game_start"},
        {&timers.lb_banner_activation, "lb_banner_activation"},
        {&timers.lb_intersitial_in_garage, "lb_intersitial_in_garage"},
        {&timers.lb_intersitial_challenge_fail_retry, "lb_intersitial_challenge_fail_retry"},
        {&timers.lb_intersitial_challenge_start, "lb_intersitial_challenge_start"},
        {&timers.lb_intersitial_challenge_end, "lb_intersitial_challenge_end"},
        {&timers.lb_intersitial_pause, "lb_intersitial_pause"},
        {&timers.lb_intersitial_in_gameCountdown, "lb_intersitial_in_gameCountdown"},
        {&timers.lb_max_videos_per_hour, "lb_max_videos_per_hour"},
        {&timers.lb_r_home, "lb_r_home"},
        {&timers.lb_curency_reward, "lb_curency_reward"},
        {&timers.lb_time_servers, "lb_time_servers"},
        {&timers.lb_popups_timer, "lb_popups_timer"},
        {&timers.lb_intersitial_amplitude, "lb_intersitial_amplitude"},
        {&timers.lb_intersitial_first_timer, "lb_intersitial_first_timer"},
        {&timers.lb_intersitial_generic_timer, "lb_intersitial_generic_timer"},
        {&timers.lb_intersitial_post_reward_timer, "lb_intersitial_post_reward_timer"},
        {&timers.lb_intersitial_pause_times, "lb_intersitial_pause_times"},
        {&timers.lb_intersitial_ingame_start_timer, "lb_intersitial_ingame_start_timer"},
        {&timers.lb_intersitial_ingame_countdown_timer, "lb_intersitial_ingame_countdown_timer"},
        {&timers.lb_intersitial_fail_number, "lb_intersitial_fail_number"},
        {&timers.lb_video_reward_cooldown, "lb_video_reward_cooldown"},
    };
    int row = 0;
    // Assigns through the stored pointer, so the component's own field is set and not a copy.
    for (const auto& [label, name] : labels) *label = AdDebugTemplatesLabel(panel, name, row++);
}

// Unlike the timers, a trigger panel has a single text over its whole height, starting at the
// upper left, so its content can run over many lines.
template <class T>
void BuildTriggerPanel(GameObject& page, const std::string& name, Vector2 min, Vector2 max)
{
    T& masks = AdDebugTemplatesPanel<T>(page, name, min, max);
    masks.lb_trigger_mask = Caption(masks.gameObject(), "lb_trigger_mask", {0.03f, 0.0f}, {0.97f, 1.0f},
                                    UiTheme::kTypeSmall, TextAnchor::UpperLeft);
}

void BuildDebugAds(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    root.AddComponent<DebugAds>();
    // The three panels stand side by side as columns, 0.01 to 0.36, 0.38 to 0.68 and 0.69 to 0.99.
    // Widening one means moving its neighbours.
    BuildDebugTimers(root);
    BuildTriggerPanel<DebugTriggerMasks>(root, "DebugTriggerMasks", {0.38f, 0.05f}, {0.68f, 0.88f});
    BuildTriggerPanel<DebugTriggerMasksRemote>(root, "DebugTriggerMasksRemote", {0.69f, 0.05f}, {0.99f, 0.88f});
}

void BuildDebugTestSuite(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    AdsTestSuite& suite = root.AddComponent<AdsTestSuite>();
    // The two buttons differ in height only, 60 against 140, which stacks them 80 units apart.
    DeveloperToolButton(root, "TestSuiteButton", "Test suite", {1.0f, 0.0f}, {-150.0f, 60.0f})
        .onClick.Add(&suite, &AdsTestSuite::ShowMediationTestSuite);
    DeveloperToolButton(root, "AdInspectorButton", "Inspector", {1.0f, 0.0f}, {-150.0f, 140.0f})
        .onClick.Add(&suite, &AdsTestSuite::ShowAdInspector);
}
}  // namespace

void RegisterAdDebugTemplates(Engine& engine)
{
    // Returning before the registration leaves both names unknown to the engine in other builds.
    if (!IsDeveloperBuild()) return;
    // The builder is handed over as a function and not called here.
    engine.RegisterTemplate("DebugAds", BuildDebugAds);
    engine.RegisterTemplate("DebugTestSuite", BuildDebugTestSuite);
}
