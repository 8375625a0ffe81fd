/*
 * Builds the cheats page under an existing UICheats object: a panel with a row of three tab
 * buttons above an area that holds three canvases. The code here only makes widgets and wires
 * them; what a click does is left to UICheats methods. References to the three figures and the
 * three canvases are handed over through fields of UICheats, which are set once BuildCheatsPage
 * has run. No figure gets a value here and no tab is chosen.
 */
#include "content/menu/MenuCheats.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frontend/menu/UICheats.h"
#include "frontend/menu/UICheatsBtnImage.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"

namespace {
// A tab's page: a canvas the cheats page switches on and off, with no fading group.
Canvas& CheatsTabPage(GameObject& body, const std::string& name)
{
    GameObject& page = body.engine().CreateGameObject(name, body.transform());
    // Relies on UiTheme::Page putting a Canvas on the object, as the result is dereferenced
    // directly.
    return *UiTheme::Page(page, {.fades = false}).GetComponent<Canvas>();
}

void TabButton(GameObject& row, UICheats& page, const std::string& name, UICheatsBtnImage::CheatsImage kind,
               void (UICheats::*open)(), float left)
{
    GameObject& object = row.engine().CreateGameObject(name, row.transform());
    Span(object, {left, 0.0f}, {left + 0.3f, 1.0f});
    Button& button = DeveloperToolButton(object, name + "Button", name, {0.5f, 0.5f}, {0.0f, 0.0f});
    button.onClick.Add(&page, open);
    GameObject& lit = Box(object, "Lit", {0.1f, 0.0f}, {0.9f, 0.08f}, UiTheme::kPrimary);
    lit.AddComponent<UICheatsBtnImage>().cheatsImageType = kind;
}

// A figure of the player page: its caption and value.
Ref<Text> Figure(GameObject& page, const std::string& name, float top)
{
    // Both texts hang down from top: with 0.95 they fill 0.87 to 0.95. Only the value text is
    // returned, since the caption never changes afterwards.
    Caption(page, name + "Caption", {0.05f, top - 0.08f}, {0.3f, top}, UiTheme::kTypeText, TextAnchor::MiddleLeft)
        .SetText(name);
    return Caption(page, name, {0.3f, top - 0.08f}, {0.6f, top}, UiTheme::kTypeText, TextAnchor::MiddleLeft);
}

// Places a button by an offset from the page's top left corner, so a negative y goes down.
template <class Action>
void CheatButton(GameObject& page, const std::string& name, const std::string& caption, float x, float y, Action action)
{
    DeveloperToolButton(page, name, caption, {0.0f, 1.0f}, {x, y}).onClick.Add(page, 1, std::move(action));
}

void BuildPlayerPage(GameObject& page, UICheats& cheats)
{
    cheats.currencyText = Figure(page, "Currency", 0.95f);
    cheats.kilometersText = Figure(page, "Kilometres", 0.85f);
    cheats.hoursOffsetText = Figure(page, "TimeOffset", 0.75f);
    // The lambdas outlive this function, so they copy this pointer and the loop's number instead
    // of capturing locals by reference.
    UICheats* target = &cheats;
    const struct { const char* name; const char* caption; int amount; } currency[] = {
        {"AddCurrency1000", "+1000 coins", 1000}, {"AddCurrency10000", "+10000 coins", 10000},
        {"RemoveCurrency1000", "-1000 coins", -1000}};
    // Each group restarts at 160 and steps by 240, which puts its three buttons at 160, 400 and
    // 640.
    float x = 160.0f;
    for (const auto& c : currency) {
        CheatButton(page, c.name, c.caption, x, -360.0f, [target, amount = c.amount] { target->AddCurrency(amount); });
        x += 240.0f;
    }
    x = 160.0f;
    for (const int km : {10, 100, 1000}) {
        CheatButton(page, "AddDistance" + std::to_string(km), "+" + std::to_string(km) + " km", x, -440.0f,
                    [target, km] { target->AddDistance(km); });
        x += 240.0f;
    }
    x = 160.0f;
    for (const int hours : {1, -1, 24}) {
        // Only positive hours need a sign added, as to_string already writes the minus: "+1 h",
        // "-1 h", "+24 h".
        CheatButton(page, "AddTimeOffset" + std::to_string(hours), (hours > 0 ? "+" : "") + std::to_string(hours) + " h",
                    x, -520.0f, [target, hours] { target->AddTimeOffset(hours); });
        x += 240.0f;
    }
    CheatButton(page, "UnlockAndClaimAllButton", "Unlock all", 160.0f, -600.0f, [target] { target->UnlockAndClaimAll(); });
}
}  // namespace

void BuildCheatsPage(UICheats& page)
{
    GameObject& root = page.gameObject();
    GameObject& body = Box(root, "Body", UiTheme::kPageBody.min, UiTheme::kPageBody.max, UiTheme::kPanel);
    GameObject& row = root.engine().CreateGameObject("Tabs", body.transform());
    Span(row, {0.05f, 0.88f}, {0.95f, 0.98f});
    TabButton(row, page, "Player", UICheatsBtnImage::CheatsImage::Player, &UICheats::GeneralTab, 0.0f);
    TabButton(row, page, "Blueprints", UICheatsBtnImage::CheatsImage::BluePrints, &UICheats::BluePrintTab, 0.35f);
    TabButton(row, page, "Challenges", UICheatsBtnImage::CheatsImage::Challenges, &UICheats::ChallengeTab, 0.7f);
    GameObject& pages = root.engine().CreateGameObject("Pages", body.transform());
    Span(pages, {0.0f, 0.0f}, {1.0f, 0.86f});
    Canvas& general = CheatsTabPage(pages, "PlayerPage");
    BuildPlayerPage(general.gameObject(), page);
    page.generalCanvas = general;
    Canvas& blueprints = CheatsTabPage(pages, "BlueprintsPage");
    Caption(blueprints.gameObject(), "Empty", {0.1f, 0.4f}, {0.9f, 0.6f}, UiTheme::kTypeText)
        .SetText("No blueprint cheats");
    page.bluePrintCanvas = blueprints;
    Canvas& challenges = CheatsTabPage(pages, "ChallengesPage");
    Caption(challenges.gameObject(), "Empty", {0.1f, 0.4f}, {0.9f, 0.6f}, UiTheme::kTypeText)
        .SetText("No challenge cheats");
    page.challengeCanvas = challenges;
}
