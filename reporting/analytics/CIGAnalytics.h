// Reports every coin picked up as "cig_collected": the placement, where the coin stood, its difficulty and the
// currency it paid.
#pragma once

#include <string>

#include "actionphase/collectibles/PlacementSaveData.h"
#include "platform/math.h"
#include "reporting/analytics/AnalyticsExtension.h"

class CIGAnalytics : public AnalyticsExtension {
public:
    ~CIGAnalytics() override { OnDisable(); }
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override;

    // "(x, y, z)", two decimals each with a point, whatever the locale.
    static std::string PositionText(Vector3 position);

private:
    void OnAnalytics_CIG_cig_collected(int id, Vector3 position, PlacementDifficulty difficulty, int value);
};
