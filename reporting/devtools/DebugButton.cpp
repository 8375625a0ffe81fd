/*
 * Draws a table of toggles in the immediate-mode panel and runs the handler of the one pressed.
 * OnEnable joins the panel, and OnGUI walks the rows, each of which ties a caption to the bit it
 * shows and to the member function that flips it. The handlers test the build, flip their bit and
 * look up their target in the running game, so no handler depends on another having run.
 */
#include "reporting/devtools/DebugButton.h"

#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/immediate_gui.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/camera.h"
#include "platform/shader.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "platform/transform.h"
#include "ui/widgets/UIDynamicParent.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSTrafficSpawner.h"

namespace {
std::string DebugButtonCaption(const char* action, bool on)
{
    return std::string(action) + " " + (on ? "on" : "off");
}

// A row per switch: its label and the handler a press runs.
struct DebugButtonRow {
    const char* action;
    // Pointers to members rather than to objects let one constant table serve any instance of the
    // panel.
    bool DebugButton::*state;
    void (DebugButton::*toggle)();
};

constexpr DebugButtonRow kDebugButtonRows[] = {
    {"DeleteTraffic", &DebugButton::trafficOn, &DebugButton::DeleteTraffic},
    {"OnlySimplePhysicsTraffic", &DebugButton::wheelPhysicsOn, &DebugButton::OnlySimplePhysicsTraffic},
    {"Shaders", &DebugButton::shadersOn, &DebugButton::ToggleShaders},
    {"Publi", &DebugButton::publiOn, &DebugButton::TogglePubli},
    {"ComplexUI", &DebugButton::complexUIOn, &DebugButton::ToggleDynamicHUD},
    {"VehicleDamage", &DebugButton::vehicleDamageOn, &DebugButton::DisableDamage},
    {"muteSFX", &DebugButton::sfxOn, &DebugButton::ToggleSFX},
};
}  // namespace

void DebugButton::OnEnable()
{
    if (!IsDeveloperBuild()) return;
    if (ImmediateGui* gui = ImmediateGui::Of(engine())) gui->Add(*this);
}

void DebugButton::OnDisable()
{
    if (ImmediateGui* gui = ImmediateGui::Of(engine())) gui->Remove(*this);
}

void DebugButton::OnGUI(ImmediateGui& gui)
{
    for (const DebugButtonRow& row : kDebugButtonRows) {
        const bool on = this->*row.state;
        // Toggle returns the state after this pass, so a difference means a press. The handler
        // flips the bit itself; storing the result here as well would undo that.
        if (gui.Toggle(on, DebugButtonCaption(row.action, on)) != on) (this->*row.toggle)();
    }
}

void DebugButton::ShowState(const char* action, bool on)
{
    label = DebugButtonCaption(action, on);
}

void DebugButton::DeleteTraffic()
{
    // The handlers are public and can be called without the panel, so each repeats the build test.
    if (!IsDeveloperBuild()) return;
    trafficOn = !trafficOn;
    ShowState("DeleteTraffic", trafficOn);
    Ref<GameObject> container(engine().Find("TrafficCarsContainer"));
    Ref<TSTrafficSpawner> spawner(engine().FindObjectOfType<TSTrafficSpawner>());
    TSMainManager* manager = engine().FindObjectOfType<TSMainManager>();
    Ref<GameObject> network(manager ? &manager->gameObject() : nullptr);
    // Nothing is destroyed unless all three are found. Switching back on ends here too: the
    // destroyed objects are not rebuilt.
    if (trafficOn || !container || !spawner || !network) return;
    engine().DestroyImmediate(*container);
    // Tested again because destroying the container takes its children along, which may include
    // the spawner or the network.
    if (spawner) engine().DestroyImmediate(*spawner);
    if (network) engine().DestroyImmediate(*network);
}

void DebugButton::OnlySimplePhysicsTraffic()
{
    if (!IsDeveloperBuild()) return;
    wheelPhysicsOn = !wheelPhysicsOn;
    ShowState("OnlySimplePhysicsTraffic", wheelPhysicsOn);
    TSTrafficSpawner* spawner = engine().FindObjectOfType<TSTrafficSpawner>();
    if (!spawner) return;
    if (wheelPhysicsOn) {
        spawner->closerRange = storedCloserRange;
        return;
    }
    // Saved before it is overwritten: a range of 50 is stored, becomes 0, and the next press
    // brings 50 back.
    storedCloserRange = spawner->closerRange;
    spawner->closerRange = 0.0f;
}

void DebugButton::ToggleShaders()
{
    if (!IsDeveloperBuild()) return;
    shadersOn = !shadersOn;
    ShowState("Shaders", shadersOn);
    ZAV_FindCamera* finder = ZAV_FindCamera::instance();
    Camera* camera = finder ? finder->GetCamera() : nullptr;
    if (!camera) return;
    if (shadersOn) {
        camera->ResetReplacementShader();
        return;
    }
    // If the shader is not found, the camera keeps rendering as before, although the switch shows
    // off.
    if (std::shared_ptr<Shader> lightmapOnly = ShaderLibrary().Find("_ZUNO_HD/zEditor/_OnlyLightmap")) {
        camera->SetReplacementShader(lightmapOnly, "RenderType");
    }
}

void DebugButton::TogglePubli()
{
    if (!IsDeveloperBuild()) return;
    publiOn = !publiOn;
    ShowState("Publi", publiOn);
    // The profile's flag is the inverse of the switch: ads off means remove-ads true.
    if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) record->SetHasRemoveAds(!publiOn);
}

void DebugButton::ToggleDynamicHUD()
{
    if (!IsDeveloperBuild()) return;
    complexUIOn = !complexUIOn;
    ShowState("ComplexUI", complexUIOn);
    if (!dynamicHudLookedUp) {
        // Set before the search, so that a failed search is remembered too and later presses do
        // not repeat it.
        dynamicHudLookedUp = true;
        const UIDynamicParent* marker = engine().FindObjectOfType<UIDynamicParent>();
        Transform* parent = marker ? marker->transform().parent() : nullptr;
        dynamicHud = parent ? &parent->gameObject() : nullptr;
    }
    if (dynamicHud) dynamicHud->SetActive(complexUIOn);
}

void DebugButton::DisableDamage()
{
    if (!IsDeveloperBuild()) return;
    vehicleDamageOn = !vehicleDamageOn;
    auto* damage = engine().FindObjectOfType<ZAVVP::ZAVVP_VehicleDamage>();
    if (!damage) return;
    damage->SetEnabled(vehicleDamageOn);
    // Written after the target test, so a scene without car damage keeps the former label.
    ShowState("VehicleDamage", vehicleDamageOn);
}

void DebugButton::ToggleSFX()
{
    if (!IsDeveloperBuild()) return;
    sfxOn = !sfxOn;
    ShowState("muteSFX", sfxOn);
    ManagerAudio* audio = ZAVAudioProxy::Manager();
    if (!audio) return;
    // The bit means that the sound is audible, so "muteSFX on" is the unmuted state.
    if (sfxOn) {
        audio->UnMuteCarFx();
        audio->UnMuteGameplayFx();
        engine().log().Info("ToggleSFX");
        return;
    }
    audio->MuteCarFx();
    audio->MuteGameplayFx();
}
