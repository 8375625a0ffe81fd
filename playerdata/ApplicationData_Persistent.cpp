/*
 * Copies two dates of the application record into the preference store, one as save text, the
 * other as a binary long.
 */
#include "playerdata/ApplicationData_Persistent.h"

#include "frame/DateTimeText.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

void ApplicationData_Persistent::SetPlayerPref()
{
    ZAV_ObscuredPrefs::SetString(ZAV_ObscuredPrefs::kManagerTimeKey,
                                 DateTimeText::ToSaveText(DAO.lastDateTime.GetDateTime()), true);
    ZAV_ObscuredPrefs::SetLong("starterlocaltime", DAO.firstOpenedDate().ToBinary(), false);
}
