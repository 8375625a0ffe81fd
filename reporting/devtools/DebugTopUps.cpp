/*
 * Adds to the player's stored totals by reading, clamping and writing back, and does nothing when
 * there is no profile record.
 */
#include "reporting/devtools/DebugTopUps.h"

#include <algorithm>

#include "frontend/menu/UICheats.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace DebugTopUps {

void AddMeters(double metres)
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!record) return;
    const double total = static_cast<double>(record->totalMetersDriven()) + metres;
    record->SetTotalMetersDriven(static_cast<float>(std::clamp(total, 0.0, static_cast<double>(UICheats::kMaxMeters))));
}

void AddSoftCurrency(long long amount)
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!record) return;
    // Widened before adding so the sum is not done in int; 950,000 plus 99,999 gives 1,049,999,
    // which is stored as 999,999.
    const long long total = static_cast<long long>(record->totalSoftCurrency()) + amount;
    record->SetTotalCurrency(static_cast<int>(std::clamp(total, 0LL, static_cast<long long>(UICheats::kMaxCurrency))));
}
}  // namespace DebugTopUps
