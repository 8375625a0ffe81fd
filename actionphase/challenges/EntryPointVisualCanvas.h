// The billboard over a challenge entry point: the kind's icon in the colour of its state (completed or not),
// turned to face the player horizontally, sized by the player's distance and shrunk away beyond about 114 m.
// Its parts move under the scene's one world-canvas holder; it hides while the car is inside the entry point.
#pragma once

#include <memory>

#include "actionphase/challenges/BillboardScaling.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/sprite.h"
#include "platform/ui_graphics.h"
#include "playerdata/ChallengeID.h"

class Canvas3DHolder;
class ChallengeEntryPointTrigger;
class ChallengeInfo;
class MeshRenderer;
class ZAV_CarInput;

class EntryPointVisualCanvas : public Component {
public:
    static inline Ref<Canvas3DHolder> CanvasHolder;

    void ConfigureEntryPointVisuals(ChallengeID id);
    void EnableVisuals();
    void DisableVisuals();
    void UpdatePlayerCar(ZAV_CarInput* carInput);

    std::string CanvasHolderPrefab;   // template of the shared holder
    Ref<GameObject> CanvasContent;
    Ref<GameObject> notCompletedChallenge, completedChallenge;
    Color notCompletedColor{1.0f, 0.77f, 0.0f, 1.0f};
    Color completedColor{0.3f, 0.85f, 0.35f, 1.0f};
    Ref<Image> iconContainer, challengeIcon;
    std::shared_ptr<Sprite> radarIcon, destructionIcon, trialIcon;
    Ref<MeshRenderer> entryPointRenderer;
    float minScale = 0.6f, maxScale = 1.6f;
    float minPlayerDistance = 8.0f, maxPlayerDistance = 90.0f;
    float __distance = 13000.0f;
    const ChallengeInfo* challengeInfo = nullptr;
    Ref<GameObject> player;
    Ref<ChallengeEntryPointTrigger> entryPoint;
    bool UpdateCanvasOnDistance = true;
    float __EPSILON = 0.01f;
    bool ChallengeCompleted = false;
    Ref<GameObject> MimicRef;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetContentShown(bool contentShown);

    float sqrMinDistance = 0.0f, sqrMaxDistance = 0.0f;
};
