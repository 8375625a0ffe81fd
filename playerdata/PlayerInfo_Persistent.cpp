/*
 * Copies selected profile values into the ZAV_ObscuredPrefs store under fixed keys, reading them
 * through the record's getters.
 */
#include "playerdata/PlayerInfo_Persistent.h"

#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

void PlayerInfo_Persistent::SetPlayerPref()
{
    // The store takes a whole number here, so the fraction is cut off: 1234.9 metres become 1234.
    ZAV_ObscuredPrefs::SetInt("keyMetersDrove", static_cast<int>(playerInfoDAO.totalMetersDriven()), true);
    ZAV_ObscuredPrefs::SetInt("collectedCurrency", playerInfoDAO.collectedCurrency(), true);
    ZAV_ObscuredPrefs::SetInt("spentCurrency", playerInfoDAO.spentCurrency(), true);
    ZAV_ObscuredPrefs::SetInt("keyCurrentCarSelectedId",
                              ManagerCarInfo::CarId_RMK_to_Original_Int(playerInfoDAO.selectedCar()), true);
    ZAV_ObscuredPrefs::SetBool("COPPA_KEY", true, true);
    ZAV_ObscuredPrefs::SetBool("key_progressRecovered", playerInfoDAO.progressRecovered(), true);
    // This getter may first convert an old balance and request a save, so the value written is the
    // converted one.
    ZAV_ObscuredPrefs::SetInt("key_softCurrency", playerInfoDAO.totalSoftCurrency(), true);
    ZAV_ObscuredPrefs::SetInt("key_hardCurrency", playerInfoDAO.totalHardCurrency(), true);
}
