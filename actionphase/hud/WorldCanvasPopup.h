// A world-space billboard hanging over a place: it turns its face away from the player's car, grows and shrinks
// with the distance and shrinks away beyond about 114 m. Its content moves under the scene's one world-canvas
// holder, with the entry points' billboards.
#pragma once

#include <memory>
#include <string>

#include "actionphase/challenges/BillboardScaling.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/sprite.h"
#include "platform/ui_graphics.h"

class Canvas3DHolder;
class ZAV_CarInput;

class WorldCanvasPopup : public Component {
public:
    static inline Ref<Canvas3DHolder> CanvasHolder;

    void ConfigureVisuals(std::shared_ptr<Sprite> icon, Color color);
    void EnableVisuals();
    void DisableVisuals();
    void UpdatePlayerCar(ZAV_CarInput* carInput);

    std::string CanvasHolderPrefab;
    Ref<GameObject> CanvasContent;
    Ref<Image> imageIcon;
    float minScale = 0.6f, maxScale = 1.6f;
    float minPlayerDistance = 8.0f, maxPlayerDistance = 90.0f;
    float __distance = 13000.0f;
    Ref<GameObject> player;
    bool UpdateCanvasOnDistance = true;
    float __EPSILON = 0.01f;
    Ref<GameObject> MimicRef;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetShown(bool shown);

    float sqrMinDistance = 0.0f, sqrMaxDistance = 0.0f;
};
