#include "reporting/devtools/DebugButton.h"

#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/immediate_gui.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSTrafficSpawner.h"

namespace {
std::string Caption(const char* action, bool on)
{
    return std::string(action) + " " + (on ? "on" : "off");
}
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
    if (gui.Toggle(trafficOn, Caption("DeleteTraffic", trafficOn)) != trafficOn) DeleteTraffic();
    if (gui.Toggle(wheelPhysicsOn, Caption("OnlySimplePhysicsTraffic", wheelPhysicsOn)) != wheelPhysicsOn) {
        OnlySimplePhysicsTraffic();
    }
}

void DebugButton::ShowState(const char* action, bool on)
{
    label = Caption(action, on);
}

void DebugButton::DeleteTraffic()
{
    if (!IsDeveloperBuild()) return;
    trafficOn = !trafficOn;
    ShowState("DeleteTraffic", trafficOn);
    Ref<GameObject> container(engine().Find("TrafficCarsContainer"));
    Ref<TSTrafficSpawner> spawner(engine().FindObjectOfType<TSTrafficSpawner>());
    TSMainManager* manager = engine().FindObjectOfType<TSMainManager>();
    Ref<GameObject> network(manager ? &manager->gameObject() : nullptr);
    if (trafficOn || !container || !spawner || !network) return;
    engine().DestroyImmediate(*container);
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
    storedCloserRange = spawner->closerRange;
    spawner->closerRange = 0.0f;
}
