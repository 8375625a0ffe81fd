/*
 * Listens to the static collection event of ItemCIG while enabled and turns each pickup into one
 * generic event whose values are all text. OnEnable and OnDisable pair up through an explicit key
 * made from this object.
 */
#include "reporting/analytics/CIGAnalytics.h"

#include <charconv>

#include "actionphase/collectibles/ItemCIG.h"
#include "frame/analytics/ManagerAnalytics.h"

namespace {

std::string TwoDecimals(float value)
{
    // The longest finite float takes 39 digits before the point, so sign, point and two decimals
    // still fit.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

}  // namespace

void CIGAnalytics::OnEnable()
{
    // Removing first keeps a second OnEnable from reporting each coin twice.
    OnDisable();
    // A lambda can't be compared, so the explicit key is what lets OnDisable find this
    // subscription again.
    ItemCIG::Analytics_cig_collected.Add(EventKey::Explicit(this),
                                         [this](int id, Vector3 position, PlacementDifficulty difficulty, int value) {
                                             OnAnalytics_CIG_cig_collected(id, position, difficulty, value);
                                         });
}

void CIGAnalytics::OnDisable()
{
    ItemCIG::Analytics_cig_collected.Remove(EventKey::Explicit(this));
}

std::string CIGAnalytics::PositionText(Vector3 position)
{
    // For example x 1.5, y 0 and z -2.25 give "(1.50, 0.00, -2.25)".
    return "(" + TwoDecimals(position.x) + ", " + TwoDecimals(position.y) + ", " + TwoDecimals(position.z) + ")";
}

void CIGAnalytics::OnAnalytics_CIG_cig_collected(int id, Vector3 position, PlacementDifficulty difficulty, int value)
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::cig_collected,
                                       {{"cig_placement_id", std::to_string(id)},
                                        {"cig_position", PositionText(position)},
                                        {"cig_difficulty", PlacementDifficultyName(difficulty)},
                                        {"cig_value", std::to_string(value)}});
}
