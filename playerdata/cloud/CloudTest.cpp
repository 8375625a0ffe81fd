/*
 * Passes each button press on to the cloud manager, and does nothing while there is no manager
 * instance.
 */
#include "playerdata/cloud/CloudTest.h"

#include "playerdata/cloud/CloudManager.h"

void CloudTest::SaveButton()
{
    if (CloudManager* manager = CloudManager::instance()) manager->LaunchOnSave({});
}

void CloudTest::ResolveConflictWithCloudButton()
{
    if (CloudManager* manager = CloudManager::instance()) manager->ApplyCloudDataButton();
}

void CloudTest::DeleteCloud()
{
    if (CloudManager* manager = CloudManager::instance()) manager->DeleteCloud();
}
