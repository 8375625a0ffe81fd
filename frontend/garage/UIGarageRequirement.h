// One requirement row of a car: its title, its progress "done/target", its icon and a fill bar. A distance
// row counts the player's total metres in the display unit (km or mi); a challenge row counts the completed
// challenges of the requirement's kind, whatever the requirement's own challenge. In the driving scene the
// progress is amber, in the menus grey. Other kinds fill nothing and count as not started.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/tween_handle.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"

class CarInfo;
class ChallengeReq;
class MetersReq;
class PlayerInfo;
class Requirement;
class Sprite;

class UIGarageRequirement : public Component {
public:
    static constexpr const char* RESULTS_FORMAT_INGAME = "<color=#FFC400>{0}</color>/{1}";
    static constexpr const char* RESULTS_FORMAT_MENU = "<color=#5C717B>{0}</color>/{1}";
    static constexpr const char* DISTANCE_REQ_KEY = "str_garage_unlock_km";
    static constexpr const char* RADAR_CHALLENGE_REQ_KEY = "str_garage_unlock_challenge_radar";
    static constexpr const char* DESTRUCTION_CHALLENGE_REQ_KEY = "str_garage_unlock_challenge_destruction";
    static constexpr const char* TRIAL_CHALLENGE_REQ_KEY = "str_garage_unlock_challenge_trial";
    static constexpr float kFillSeconds = 0.5f;

    // Fills the row and answers its completion rate, 0..1. The car is not read.
    float Init(const Requirement& requirement, const CarInfo& currentSelectedCarInfo,
               const PlayerInfo* currentPlayerInfo);

    Ref<Text> lbConditionType;
    Ref<Text> lbConditionState;
    Ref<Image> spCondition;
    Ref<Image> spConditionBlueprint;
    Ref<Image> fillRequirement;
    std::shared_ptr<Sprite> distanceIcon;
    std::shared_ptr<Sprite> destructionIcon;
    std::shared_ptr<Sprite> trialIcon;
    std::string resultsFormat = RESULTS_FORMAT_MENU;

    // "{0}" and "{1}" of `format` replaced by the two values.
    static std::string Format(const std::string& format, const std::string& done, const std::string& target);

private:
    float InitDistance(const MetersReq& requirement, const PlayerInfo* player);
    float InitChallenge(const ChallengeReq& requirement);
    void SetTitle(const std::string& text);
    void SetProgress(const std::string& done, const std::string& target);
    void SetIcon(const std::shared_ptr<Sprite>& icon);
    void Fill(float rate);

    Tween fillTween;
};
