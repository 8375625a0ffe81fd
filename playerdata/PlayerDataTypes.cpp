#include "playerdata/PlayerDataTypes.h"

#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/SER_TriggerCloudPopups.h"

void RegisterPlayerDataTypes(TypeRegistry& types)
{
    types.Register<ManagerSaveGame>();
    if (IsDeveloperBuild()) types.Register<SER_TriggerCloudPopups>();
}
