/*
 * Opens and closes a panel on F12 and draws it through the immediate-mode GUI while it is
 * registered there. OnGUI reads the shared options page on each pass and writes changes straight
 * back; only the switch state is cached, in enabledShown. Picking another feature makes the page
 * announce DebugModuleEnabled, and the handler added in OnEnable refreshes that cache. OnDisable
 * undoes both the handler and the GUI registration, since each refers to this object.
 */
#include "reporting/devtools/DebugOptionsPanel.h"

#include <cmath>
#include <iterator>
#include <string>

#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/immediate_gui.h"
#include "platform/input.h"
#include "reporting/devtools/SRDebuggerOptions.h"

namespace {
constexpr auto& kPanelFeatures = EnumNames<DebugFeatures>::kNames;

// A feature missing from the table maps to 0, so the slider rests on the first row instead of an
// invalid index.
int PanelFeatureIndex(DebugFeatures feature)
{
    for (std::size_t i = 0; i < std::size(kPanelFeatures); ++i) {
        if (kPanelFeatures[i].first == feature) return static_cast<int>(i);
    }
    return 0;
}
}  // namespace

void DebugOptionsPanel::OnEnable()
{
    propertyChangedKey = SRDebuggerOptions::Instance().AddPropertyChanged(
        [this](SRDebuggerOptions& page, const std::string& name) {
            if (name == "DebugModuleEnabled") enabledShown = page.DebugModuleEnabled();
        });
}

void DebugOptionsPanel::OnDisable()
{
    SRDebuggerOptions::Instance().RemovePropertyChanged(propertyChangedKey);
    SetVisible(false);
}

void DebugOptionsPanel::Update()
{
    const Input* input = Input::Of(engine());
    if (input && input->GetKeyDown(KeyCode::F12)) SetVisible(!visible);
}

void DebugOptionsPanel::SetVisible(bool value)
{
    // Without this return the panel could be added to the GUI twice and listeners would hear the
    // same state again.
    if (visible == value) return;
    visible = value;
    if (ImmediateGui* gui = ImmediateGui::Of(engine())) {
        if (visible) {
            gui->Add(*this);
        } else {
            gui->Remove(*this);
        }
    }
    PanelVisibilityChanged.Raise(visible);
}

void DebugOptionsPanel::OnGUI(ImmediateGui& gui)
{
    SRDebuggerOptions& page = SRDebuggerOptions::Instance();
    gui.Label("Debug options");
    const int last = static_cast<int>(std::size(kPanelFeatures)) - 1;
    const float picked = gui.HorizontalSlider(static_cast<float>(PanelFeatureIndex(page.CurrentDebugModule())), 0.0f,
                                              static_cast<float>(last));
    // The slider works in floats, so the value is rounded to the nearest row: 2.6 picks row 3.
    const DebugFeatures feature = kPanelFeatures[static_cast<std::size_t>(std::lround(picked))].first;
    // Must run before the toggle is drawn: the page calls the handler back within this call, so
    // enabledShown already holds the new feature's state.
    if (feature != page.CurrentDebugModule()) page.SetCurrentDebugModule(feature);
    gui.Label(std::string("CurrentDebugModule: ") + std::string(*EnumName(feature)));
    const bool enabled = gui.Toggle(enabledShown, "DebugModuleEnabled");
    if (enabled != enabledShown) {
        enabledShown = enabled;
        page.SetDebugModuleEnabled(enabled);
    }
    using Operation = void (SRDebuggerOptions::*)();
    static const std::pair<const char*, Operation> kOperations[] = {
        {"ClearAllModules", &SRDebuggerOptions::ClearAllModules}, {"ClearSaveData", &SRDebuggerOptions::ClearSaveData},
        {"ReloadGame", &SRDebuggerOptions::ReloadGame},           {"ConsumerIAP", &SRDebuggerOptions::ConsumerIAP},
        {"AddFullKM", &SRDebuggerOptions::AddFullKM},             {"AddFullCoins", &SRDebuggerOptions::AddFullCoins}};
    for (const auto& [name, operation] : kOperations) {
        // The value passed in is constantly false, so the toggle acts as a button and keeps no
        // state between passes.
        if (gui.Toggle(false, name)) (page.*operation)();
    }
}
