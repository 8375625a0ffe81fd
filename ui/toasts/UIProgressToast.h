// The car-progress toast of the driving scene: how close a car is to being unlocked. Phase 1 slides in the car's
// picture and a gauge of the milestone that triggered it; phase 2 shows one row per unlock requirement and ticks
// the rows already met; phase 3, only when every requirement is met, brings in the claim panel. Every phase is
// one tween sequence built when it begins.
#pragma once

#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/tween_sequence.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "playerdata/CarID.h"
#include "playerdata/ChallengeID.h"
#include "ui/toasts/AdvancedToast.h"

class ManagerScenes;
class Sprite;
class UINumberIncrementEffect;
enum class UnitSystem : std::int32_t;

class UIProgressToast : public AdvancedToast {
public:
    enum class MilestoneType { Distance = 0, Blueprint = 1, Challenge = 2 };

    // -1 in a counter: that requirement is not part of this car's unlock.
    class ProgressToastData : public ToastData {
    public:
        // fixedDistancePercentage -1: the distance counted is the player's total driven.
        ProgressToastData(CarID carID, MilestoneType milestoneType, float fixedDistancePercentage);

        CarID carID = CarID::car_000;
        MilestoneType milestoneType = MilestoneType::Distance;
        int totalMeters = -1;
        float metersProgress = -1.0f;
        int totalBp = -1;
        int bpProgress = -1;
        ChallengeType challengeType = ChallengeType::none;
        int totalChallenges = -1;
        int challengeProgress = -1;
        bool missionComplete = false;
    };

    struct ComponentsPhase1 {
        Ref<CanvasGroup> cgMainPanel;
        Ref<RectTransform> rtMainPanel;
        Ref<Image> imgIconKm, imgIconBp, imgIconChallenge;
        Ref<Text> txtMilestone;
        Ref<Image> imgCircleFill;
        Ref<UINumberIncrementEffect> txtPercentage;
    };
    struct RowPhase2 {
        Ref<RectTransform> rtMainPanel;
        Ref<RectTransform> rtVisualContent;
        Ref<Text> txtProgress;
        Ref<Image> imgBackground, imgGlow;
        Ref<RectTransform> imgCheck;
        Ref<CanvasGroup> cgCheck;
        Ref<Image> icon;
    };
    struct ComponentsPhase2 {
        Ref<CanvasGroup> cgMainPanel;
        Ref<RectTransform> rtMainPanel;
        Ref<VerticalLayoutGroup> verticalLayout;
        RowPhase2 rowDistance, rowBlueprints, rowChallenges;
        Color colorCompleted, colorNotCompleted, colorGlowCompleted, colorGlowNotCompleted;
    };
    struct ComponentsPhase3 {
        Ref<CanvasGroup> cgMainPanel;
        Ref<RectTransform> rtMainPanel;
        Ref<RectTransform> rtButtonShine;
    };

    static constexpr const char* LOC_KEY_DISTANCE = "str_action_phase_toast_car_phase1_distance";
    static constexpr const char* LOC_KEY_BLUEPRINT = "str_action_phase_toast_car_phase1_blueprints";
    static constexpr const char* LOC_KEY_CHALLENGES = "str_action_phase_toast_car_phase1_challenges";
    static constexpr const char* kLeaveResult = "leave";

    // "<b>A/B</b> km" (or " mi"), both figures in the display unit with one decimal.
    static std::string DistanceText(float metres, float totalMetres, UnitSystem units);
    std::shared_ptr<Sprite> GetChallengeSprite(ChallengeType type) const;
    void Pressed_Claim();
    // 0 in, 1 roll, 2 in extended, 3 cancel; other values play nothing.
    static void LaunchSound(int sound);
    // Takes the player to the garage to claim the car (also the claim of the screen-bound car toasts).
    static void ClaimCar(CarID carID);

    std::shared_ptr<ProgressToastData> progressData() const { return data; }

    float durationPhase1 = 1.0f;
    float durationPhase2 = 1.0f;
    Ref<CanvasGroup> mainPanel;
    Ref<RectTransform> mainPanelRt;
    Ref<Image> imgCarThumbnail;
    Ref<RectTransform> rtCarThumbnail;
    ComponentsPhase1 cPhase1;
    ComponentsPhase2 cPhase2;
    ComponentsPhase3 cPhase3;
    Ease inEase = Ease::OutQuint;
    Ease outEase = Ease::InQuint;
    float currentProgress = 0.0f;
    float updateDistanceInterval = 0.1f;
    float etLastDistanceCheck = 0.0f;
    std::shared_ptr<Sprite> imgIconTrial, imgIconDestruction, imgIconRadar;

protected:
    void PostAwake() override;
    void PreShow(const std::shared_ptr<ToastData>& data) override;
    void PostShow(const std::shared_ptr<ToastData>& data) override;
    void HideAnimation() override;
    void Update() override;

private:
    static void LeaveChallenge(ManagerScenes* scenes);
    void PrepareMilestone();
    void PrepareRows();
    void SetupInAnimation();
    void LaunchPhase1();
    void LaunchPhase2();
    void LaunchPhase3();
    void WriteDistanceRow(float metres);
    bool Prepared() const { return data && currentData == data; }

    std::shared_ptr<ProgressToastData> data;
    Tween phaseSequence;   // the phase or exit playing; a new showing kills it
};
