/*
 * Registers the three managers in every build; the early return keeps the last two types to
 * developer builds, so a type added below it is missing elsewhere.
 */
#include "playerdata/PlayerDataTypes.h"

#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/SER_TriggerCloudPopups.h"
#include "playerdata/cloud/CloudTest.h"

void RegisterPlayerDataTypes(TypeRegistry& types)
{
    types.Register<ManagerSaveGame>();
    types.Register<ManagerPlayerData>();
    types.Register<ManagerCarInfo>();
    if (!IsDeveloperBuild()) return;
    types.Register<SER_TriggerCloudPopups>();
    types.Register<CloudTest>();
}
