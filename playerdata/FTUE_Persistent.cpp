/*
 * Copies the tutorial record into the old version's store, one key for each value, with the
 * mission states packed into one string.
 */
#include "playerdata/FTUE_Persistent.h"

#include "playerdata/ZAV_ObscuredPrefs.h"

void FTUE_Persistent::SetPlayerPref()
{
    // The keys are stored names, so a corrected spelling would write to a different entry.
    ZAV_ObscuredPrefs::SetFloat("rawProgres1", DAOFTUE.rawProgres1(), true);
    ZAV_ObscuredPrefs::SetFloat("rawProgres2", DAOFTUE.rawProgres2(), true);
    ZAV_ObscuredPrefs::SetFloat("rawProgres3", DAOFTUE.rawProgres3(), true);
    ZAV_ObscuredPrefs::SetBool("ftueStarted", DAOFTUE.ftueStarted(), true);
    ZAV_ObscuredPrefs::SetString("missionState", DAOFTUE.GetMissionStatesString(), true);
    ZAV_ObscuredPrefs::SetInt("discoveredZonesMask", DAOFTUE.discoveredZonesMask(), true);
}
