// The graphics profiles by index, as the profile table orders them (Low and Medium are the SD profiles), and the
// base of the scene components that re-configure themselves from a row of their own per profile.
#pragma once

#include <vector>

#include "platform/component.h"
#include "world/quality/PerformanceManager.h"

class PerformanceProfileRuntime : public Component {
public:
    enum class PerfomanceProfiles { Low = 0, Medium = 1, High = 2, Ultra = 3 };

    // The first row made for the profile in force; none without a profile manager or a matching row.
    template <class Row>
    static const Row* RowInForce(const std::vector<Row>& rows)
    {
        const PerformanceManager* manager = PerformanceManager::instance();
        if (!manager) return nullptr;
        for (const Row& row : rows) {
            if (static_cast<int>(row.profile) == manager->GetActualProfileIndex()) return &row;
        }
        return nullptr;
    }
};
