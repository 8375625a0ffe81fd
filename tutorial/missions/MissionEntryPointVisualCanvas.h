// The billboard over a mission entry point: a two-line title (small heading, mission name), the mission kind's
// icon or the completed mark, and the entry point's mark tinted by the mission's state. It turns to face the
// player horizontally, eases its size by the player's distance and shrinks away beyond about 114 m; it hides
// while the car is inside the entry point.
#pragma once

#include <memory>
#include <string>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/sprite.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "tutorial/missions/MissionData.h"

class MeshRenderer;
class MissionEntryPointTrigger;
class ZAV_CarInput;

class MissionEntryPointVisualCanvas : public Component {
public:
    void ConfigureEntryPointVisuals(int missionIndex, MeshRenderer* rend);
    void EnableVisuals();
    void DisableVisuals();
    void UpdatePlayerCar(ZAV_CarInput* carInput);

    Ref<GameObject> CanvasContent;
    Ref<GameObject> MimicRef;
    Color notCompletedColor{1.0f, 0.77f, 0.0f, 1.0f};
    Color completedColor{0.3f, 0.85f, 0.35f, 1.0f};
    Ref<Image> missionIcon, completedIcon;
    std::shared_ptr<Sprite> explorationIcon, speedIcon, destructionIcion;
    float minScale = 0.6f, maxScale = 1.6f;
    float minPlayerDistance = 8.0f, maxPlayerDistance = 90.0f;
    float sqrMinDistance = 64.0f, sqrMaxDistance = 8100.0f;
    float __distance = 13000.0f;
    float __EPSILON = 0.01f;
    std::string missionTitleKey;
    Ref<Text> text;
    Ref<MeshRenderer> entryPointRenderer;
    ZUNO::FTUE::MissionData missionData;
    bool missionCompleted = false;
    Ref<GameObject> player;
    Ref<MissionEntryPointTrigger> entryPoint;
    bool UpdateCanvasOnDistance = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetContentActive(bool active);
};
