/*
 * Builds the developer overlays in code: each builder receives an empty root, lays out its widgets
 * and stores references to them in the component that drives them. RegisterDeveloperResources ties
 * the builders to template names, so an overlay comes into being when its name is instantiated.
 * AddDeveloperCheckers and AddDeveloperOptions instead put components straight into a scene or
 * onto the managers. These three entry points test IsDeveloperBuild first and do nothing in other
 * builds. The profile panel instantiates a second template while it is being built, so that name
 * has to be registered before the panel is created.
 */
#include "content/devtools/DeveloperResources.h"

#include <string>

#include "content/devtools/AdDebugTemplates.h"
#include "content/devtools/DeveloperConsole.h"
#include "content/garage/GarageTopbar.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "reporting/devtools/CheatsChecker.h"
#include "reporting/devtools/CrashyliticsTester.h"
#include "reporting/devtools/DebugCarCheats.h"
#include "reporting/devtools/DebugDailyChecker.h"
#include "reporting/devtools/DebugErrorGenerator.h"
#include "reporting/devtools/DebugMemory.h"
#include "reporting/devtools/DebugOptionsPanel.h"
#include "reporting/devtools/FPSChecker.h"
#include "reporting/devtools/FPSDrawer.h"
#include "reporting/devtools/PerformanceDebugModule.h"
#include "reporting/devtools/PerformanceProfileButtonDebug.h"
#include "reporting/devtools/PerformanceProfileDebug.h"
#include "reporting/devtools/PerformanceProfileDebugChecker.h"
#include "reporting/devtools/SRDebuggerManager.h"
#include "reporting/devtools/UI_DebugMemory.h"
#include "reporting/devtools/ZAV_RuntimeInspector.h"

namespace {
// Used both to register the template and to instantiate it, so the two uses cannot drift apart.
constexpr const char* kProfileButtonTemplate = "PerformanceProfileButtonDebug";

void BuildProfileButton(GameObject& root);

// Creates a centred label with no text of its own. Callers keep the returned Text in a component
// field, and that component supplies the words. The position is an offset from the anchor, which
// is a fraction of the parent: {0.5, 1} with y -30 lies 30 units below the middle of the top edge.
Text& DeveloperLabel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(UiTheme::kTypeText);
    text.SetColor(UiTheme::kText);
    text.SetAlignment(TextAnchor::MiddleCenter);
    return text;
}

// The frame-rate counter: the current rate top left, with the measure button and its result beside it.
void BuildFPSCounter(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    // The component is added before the widgets because the fields and the click handler below
    // need its address.
    FPSDrawer& drawer = root.AddComponent<FPSDrawer>();
    // Under the garage's top bar, clear of its buttons.
    GameObject& plate = Box(root, "FPSPlate", {0.005f, 0.8f}, {0.065f, 0.87f}, Color(0.0f, 0.0f, 0.0f, 0.6f));
    drawer.lbCurrentFPS = DeveloperLabel(plate, "CurrentFPS", {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 44.0f});
    Button& measure = DeveloperSpanButton(root, "FPSAverageButton", "Start", {0.07f, 0.8f}, {0.17f, 0.87f});
    measure.onClick.Add(&drawer, &FPSDrawer::AverageClick);
    // The caption is the Text that already sits inside the button, so the drawer holds the same
    // object that shows "Start".
    drawer.lbAverageButton = measure.GetComponentInChildren<Text>();
    // The three boxes share one band, 0.8 to 0.87 of the height, and leave a gap of 0.005 of the
    // width between them: 0.065 to 0.07, then 0.17 to 0.175.
    GameObject& average = Box(root, "AveragePlate", {0.175f, 0.8f}, {0.235f, 0.87f}, Color(0.0f, 0.0f, 0.0f, 0.6f));
    drawer.lbAverageFPS = DeveloperLabel(average, "AverageFPS", {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 44.0f});
}

// The graphics-profile panel on the right: scores, profile in force, the rates, and a column of profile buttons.
void BuildPerformanceProfileDebug(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    PerformanceProfileDebug& panel = root.AddComponent<PerformanceProfileDebug>();
    GameObject& card = Box(root, "ProfilePanel", {0.8f, 0.35f}, {1.0f, 0.9f}, Color(0.0f, 0.0f, 0.0f, 0.6f));
    // The three rows are 50 units high and step down by 50, so they stack without overlapping. A
    // taller row needs a larger step.
    panel.currentTotalFPS = DeveloperLabel(card, "Scores", {0.5f, 1.0f}, {0.0f, -30.0f}, {360.0f, 50.0f});
    panel.currentProfile = DeveloperLabel(card, "Profile", {0.5f, 1.0f}, {0.0f, -80.0f}, {360.0f, 50.0f});
    panel.currentFPS = DeveloperLabel(card, "FPS", {0.5f, 1.0f}, {0.0f, -130.0f}, {360.0f, 50.0f});
    GameObject& column = card.engine().CreateGameObject("ProfileButtons", card.transform());
    // The column ends at 0.7 of the card's height, which keeps the top 30% for the three labels
    // above.
    Span(column, {0.05f, 0.02f}, {0.95f, 0.7f});
    VerticalLayoutGroup& layout = column.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 6.0f;
    // The buttons are copies of a template object, so the panel can make one per profile.
    InstantiateParams inColumn;
    inColumn.parent = &column.transform();
    // If no instance comes back, the panel keeps its labels but profileButtonPrefab stays unset.
    GameObject* prefab = root.engine().Instantiate(kProfileButtonTemplate, inColumn);
    if (!prefab) return;
    // The template object is itself a child of the column, so it is switched off to keep it from
    // appearing as a button of its own.
    prefab->SetActive(false);
    panel.profileButtonPrefab = prefab;
}

// Face, Button and driving component share the root, while the label is a stretched child, so a
// copy of the root carries everything the component refers to.
void BuildProfileButton(GameObject& root)
{
    Anchored(root, {0.5f, 0.5f}, {0.0f, 0.0f}, UiTheme::kDeveloperButtonSize);
    Image& face = UiTheme::Face(root.AddComponent<Image>(), UiShape::Card);
    GameObject& labelObject = root.engine().CreateGameObject("Label", root.transform());
    Stretched(labelObject);
    Text& label = labelObject.AddComponent<Text>();
    label.SetFontSize(UiTheme::kTypeCaption);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    PerformanceProfileButtonDebug& profile = root.AddComponent<PerformanceProfileButtonDebug>();
    profile.profileButton = root.AddComponent<Button>();
    profile.background = face;
    profile.profileName = label;
}

// Bare labels without a plate, in one column 560 units in from the left edge. The first row is
// taller than the rest, hence the wider first step from -40 to -100.
void BuildPerformanceModuleDebug(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    PerformanceDebugModule& module = root.AddComponent<PerformanceDebugModule>();
    module.fpsText = DeveloperLabel(root, "AverageFPS", {0.0f, 1.0f}, {560.0f, -40.0f}, {160.0f, 60.0f});
    module.drawCallsText = DeveloperLabel(root, "DrawCalls", {0.0f, 1.0f}, {560.0f, -100.0f}, {160.0f, 40.0f});
    module.batchesText = DeveloperLabel(root, "Batches", {0.0f, 1.0f}, {560.0f, -140.0f}, {160.0f, 40.0f});
    module.trianglesText = DeveloperLabel(root, "Triangles", {0.0f, 1.0f}, {560.0f, -180.0f}, {160.0f, 40.0f});
}

// The memory overlay: a small "MEM" button top centre, and the panel it opens.
void BuildDebugMemory(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    DebugMemory& memory = root.AddComponent<DebugMemory>();
    UI_DebugMemory& ui = root.AddComponent<UI_DebugMemory>();
    // Both components live on the same root: DebugMemory takes the opening click, UI_DebugMemory
    // owns the panel's texts and button handlers.
    memory.ui = ui;
    Button& open = DeveloperToolButton(root, "MemoryDiagButton", "MEM", {0.5f, 1.0f}, {0.0f, -40.0f});
    open.onClick.Add(&memory, &DebugMemory::Pressed_ShowMemoryDiag);
    memory.mainButton = open.gameObject();
    GameObject& panel = root.engine().CreateGameObject("MemoryPanel", root.transform());
    ui.mainPanel = &Anchored(panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {520.0f, 330.0f});
    FaceOn(panel, UiShape::Card, Color(0.0f, 0.0f, 0.0f, 0.75f));
    ui.txtAvailableMem = DeveloperLabel(panel, "Available", {0.5f, 1.0f}, {0.0f, -30.0f}, {500.0f, 40.0f});
    ui.txtReservedMem = DeveloperLabel(panel, "Reserved", {0.5f, 1.0f}, {0.0f, -70.0f}, {500.0f, 40.0f});
    ui.txtAllocatedMem = DeveloperLabel(panel, "Allocated", {0.5f, 1.0f}, {0.0f, -110.0f}, {500.0f, 40.0f});
    // The extra rows hang under one object so they can be shown or hidden together. It is
    // stretched over the panel, so offsets -150 and -190 continue the 40-unit steps of the rows
    // above.
    GameObject& more = root.engine().CreateGameObject("MoreRows", panel.transform());
    Stretched(more);
    ui.aditionalPanel = more;
    ui.txtDeviceMem = DeveloperLabel(more, "Device", {0.5f, 1.0f}, {0.0f, -150.0f}, {500.0f, 40.0f});
    ui.txtLowMemoryThreshold = DeveloperLabel(more, "LowMemory", {0.5f, 1.0f}, {0.0f, -190.0f}, {500.0f, 40.0f});
    const std::pair<const char*, void (UI_DebugMemory::*)()> kButtons[] = {{"Close", &UI_DebugMemory::Pressed_Close},
                                                                           {"Expand", &UI_DebugMemory::Pressed_Expand},
                                                                           {"Move", &UI_DebugMemory::Pressed_Move}};
    // Three buttons 170 units apart, centred on the panel's bottom edge: x is -170, 0 and 170. A
    // fourth entry would need a new start value to stay centred.
    float x = -170.0f;
    for (const auto& [caption, press] : kButtons) {
        // The caption also forms the object's name, for example "MemoryCloseButton", so changing a
        // caption renames the object.
        DeveloperToolButton(panel, std::string("Memory") + caption + "Button", caption, {0.5f, 0.0f}, {x, 50.0f})
            .onClick.Add(&ui, press);
        x += 170.0f;
    }
}

// DebugCarCheats goes on the button's own object, not on the root, and no click handler is bound
// here.
void BuildCheatsButton(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    DeveloperToolButton(root, "CheatsButton", "Cheats", {0.0f, 0.0f}, {130.0f, 60.0f}).gameObject().AddComponent<DebugCarCheats>();
}

// No page or widgets are built, just two components on the root.
void BuildDebugErrorGenerator(GameObject& root)
{
    root.AddComponent<DebugErrorGenerator>();
    root.AddComponent<CrashyliticsTester>();
}
}  // namespace

void RegisterDeveloperResources(Engine& engine)
{
    if (!IsDeveloperBuild()) return;
    engine.RegisterTemplate("DebugZAV_Log", BuildDeveloperConsole);
    engine.RegisterTemplate("FPSCounter", BuildFPSCounter);
    engine.RegisterTemplate(kProfileButtonTemplate, BuildProfileButton);
    engine.RegisterTemplate("PerformanceProfileDebug", BuildPerformanceProfileDebug);
    engine.RegisterTemplate("PerformanceModuleDebug", BuildPerformanceModuleDebug);
    engine.RegisterTemplate("DebugMemory", BuildDebugMemory);
    engine.RegisterTemplate("CheatsButton", BuildCheatsButton);
    engine.RegisterTemplate("DebugDailyRewards", BuildDailyRewardsDebug);
    // This tool needs no layout here, so a lambda that adds the component is enough.
    engine.RegisterTemplate("ZAV_RuntimeInspector", [](GameObject& root) { root.AddComponent<ZAV_RuntimeInspector>(); });
    engine.RegisterTemplate("DebugErrorGenerator", BuildDebugErrorGenerator);
    RegisterAdDebugTemplates(engine);
}

// The safe area doubles as the scene switch: with null, the cheats and daily checkers are left out
// and just the frame-rate and profile checkers are added.
void AddDeveloperCheckers(GameObject& sceneRoot, GameObject* garageSafeArea)
{
    if (!IsDeveloperBuild()) return;
    GameObject& checkers = sceneRoot.engine().CreateGameObject("DebugCheckers", sceneRoot.transform());
    if (garageSafeArea) {
        checkers.AddComponent<CheatsChecker>();
        checkers.AddComponent<DebugDailyChecker>().parentInstantitate = garageSafeArea;
    }
    checkers.AddComponent<FPSChecker>();
    checkers.AddComponent<PerformanceProfileDebugChecker>();
}

// Manager and panel share one child object, so they live and die together with the managers
// object.
void AddDeveloperOptions(GameObject& managers)
{
    if (!IsDeveloperBuild()) return;
    GameObject& options = managers.engine().CreateGameObject("SRDebugger", managers.transform());
    options.AddComponent<SRDebuggerManager>();
    options.AddComponent<DebugOptionsPanel>();
}
