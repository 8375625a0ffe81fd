/*
 * Draws controls that write straight into the spawner's fields on each GUI pass. Start records the
 * spawner's first amount, which stays the upper end of the slider.
 */
#include "world/traffic/GUIOptions.h"

#include <charconv>
#include <string>

#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/immediate_gui.h"
#include "world/traffic/TSTrafficSpawner.h"

namespace {
// The shortest text that reads back as the same float ("2", "2.5").
std::string Shortest(float value)
{
    char text[32];
    // Without a precision argument, to_chars gives the shortest round-trip form, and 32 characters
    // are ample for a float.
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}
}  // namespace

void GUIOptions::Start()
{
    if (!spawner) spawner = engine().FindObjectOfType<TSTrafficSpawner>(true);
    // Read once, because the slider later changes the amount itself.
    if (spawner) totalCars = spawner->amount;
}

void GUIOptions::OnEnable()
{
    if (!IsDeveloperBuild()) return;
    if (ImmediateGui* gui = ImmediateGui::Of(engine())) gui->Add(*this);
}

void GUIOptions::OnDisable()
{
    // Runs in release builds as well, where nothing was added.
    if (ImmediateGui* gui = ImmediateGui::Of(engine())) gui->Remove(*this);
}

void GUIOptions::OnGUI(ImmediateGui& gui)
{
    TSTrafficSpawner* target = spawner.get();
    if (!target) return;
    gui.Label("Target Amount of cars: " + std::to_string(target->amount));
    gui.Label("Actual Amount of cars on scene: " + std::to_string(totalCars));
    // The slider works in floats, so the result is rounded back to a whole number of cars.
    const float amount = gui.HorizontalSlider(static_cast<float>(target->amount), 0.0f, static_cast<float>(totalCars));
    target->amount = Mathf::RoundToInt(amount);
    gui.Label("Respawn Time " + Shortest(target->respawnUpSideDownTime));
    target->respawnUpSideDownTime = gui.HorizontalSlider(target->respawnUpSideDownTime, 0.0f, 20.0f);
    target->respawnIfUpSideDown = gui.Toggle(target->respawnIfUpSideDown, "Auto Respawn upside down cars?");
    GameObject& object = target->gameObject();
    const bool on = gui.Toggle(object.activeSelf(), "Enable spawner?");
    // Calls SetActive only when the toggle has changed.
    if (on != object.activeSelf()) object.SetActive(on);
}
