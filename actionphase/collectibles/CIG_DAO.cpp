/*
 * Counts the collected flags afresh on each call, keeping no stored tally.
 */
#include "actionphase/collectibles/CIG_DAO.h"

int CIG_DAO::CollectedCount() const
{
    int count = 0;
    for (const auto& [id, entry] : owned) count += entry.isOwned ? 1 : 0;
    return count;
}
