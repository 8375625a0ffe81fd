// A coin at a live placement. Pickeable: a touch of the player's car trigger sucks it to the car (faster at
// speed), pays it and turns it into a ghost. Ghost (with the respawner on): a translucent coin showing the time
// left of the respawn period, which turns collectible again when the period ends (or, after a spell without
// network, when the record says it is no longer collected). With the respawner off a picked coin disappears.
#pragma once

#include <string>

#include "actionphase/collectibles/PlacementSaveData.h"
#include "platform/component.h"
#include "platform/curves.h"
#include "platform/datetime.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/run_wide_state.h"
#include "platform/tween_handle.h"

class CanvasGroup;
class GameplayFX_AudioEvent;
class ItemPlacement;
class Renderer;
class RotateBlueprints;
class Text;

class ItemCIG : public Component {
public:
    static constexpr float kSlowSuctionSeconds = 0.28f;
    static constexpr float kSpawnSeconds = 0.5f;
    static constexpr float kGhostTouchSeconds = 1.0f;
    static constexpr float kGhostAlpha = 0.15f;

    // The suction's length at a speed read-out.
    static float SuctionSeconds(float speed);

    void Setup(ItemPlacement& itemPlacement);
    void ChangeState(CIGState to);
    void CheckState();
    void Spawn();
    void Despawn();
    void Suction();
    void ItemPicked();
    void UpdateGhostTime(TimeSpan remaining);
    void SetSpawnTrue() { itemSpawned = true; }
    CIGState state() const { return currentCIGState; }
    bool isSucking() const { return suction; }

    int Currency = 100;
    Ref<GameplayFX_AudioEvent> pickedSound;
    Ref<ItemPlacement> placement;
    bool itemSpawned = true;
    Ease DispawnEase = Ease::InBack;
    Ease SpawnEase = Ease::OutBack;
    CIGState currentCIGState = CIGState::Nothing;
    Ref<Renderer> coinRenderer;   // the coin's renderer, whose material has "_alpha"
    Ref<Renderer> flashRenderer;  // the glow's renderer, whose material has "_Color"
    Ref<CanvasGroup> cg;
    Ref<Text> text;
    Ref<GameObject> flash, imageNoInternet, textContainer;
    Ref<RotateBlueprints> rotateBlueprints;
    float ghostTimePicked = -10.0f;
    bool recoverState = false;
    bool suction = false;
    Tween ghostToPickable;
    bool isVisble = false;

    // Placement ID, coin position, difficulty, coin value: raised on every pickup.
    static inline Event<int, Vector3, PlacementDifficulty, int> Analytics_cig_collected;

    static void ResetForNewRun() { Analytics_cig_collected.Clear(); }
    TORVANE_RUN_WIDE_STATE(ItemCIG);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void GenerateMaterials();
    void ToGhost();
    void ToPickeable();
    void PlayGhostToPickable();
    void OnPicked();
    Transform* CountdownTransform() const;
};
