// The requirement rows of a car in the garage and on the pause screen: one row per requirement shown, each
// with its kind, the value it asks and whether the car has been unlocked (owned or ready to claim).
#pragma once

#include <vector>

#include "playerdata/RequirementType.h"

class CarInfo;
class PlayerInfo;
class Requirement;

class UIGarageRequirements {
public:
    struct Row {
        RequirementType requirementType = RequirementType::none;
        int valueToFinish = 0;
        const CarInfo* car = nullptr;   // a catalogue entry; the catalogue outlives every screen
        bool unlocked = false;
    };

    void ClearRequirementList();
    void AddRequirement(const Requirement& requirement, const CarInfo& car, const PlayerInfo* player);
    void UpdateUnlockStatus();

    const std::vector<Row>& Rows() const { return rows; }

private:
    std::vector<Row> rows;
};
