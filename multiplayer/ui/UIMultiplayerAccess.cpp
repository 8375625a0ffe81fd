#include "multiplayer/ui/UIMultiplayerAccess.h"

#include "frame/RemoteConfig.h"
#include "frontend/garagescene/GarageCamera.h"
#include "platform/engine.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

void UIMultiplayerAccess::ConfigurePopUp(PopUpCallback callback)
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    RemoteConfig* config = RemoteConfig::instance();
    const int needed = config && config->inGameData ? config->inGameData->abtest_multiplayer.multiplayer.meters_to_unlock : 0;
    multiAccessLocked = (record ? record->totalMetersDriven() : 0.0f) < static_cast<float>(needed);
    if (GameObject* lock = joinMatchLocked.get()) lock->SetActive(multiAccessLocked);
    NavPopUp::ConfigurePopUp(std::move(callback));
}

void UIMultiplayerAccess::ConfigurePostShow(PopUpCallback callback)
{
    NavPopUp::ConfigurePostShow(std::move(callback));
    GarageCamera* garage = engine().FindObjectOfType<GarageCamera>();
    if (!garage) return;
    for (Camera* camera : garage->gameObject().GetComponentsInChildren<Camera>(false)) {
        camera->SetEnabled(false);
        garageCamerasOff.emplace_back(camera);
    }
}

void UIMultiplayerAccess::ConfigurePreHide(PopUpCallback callback)
{
    for (const Ref<Camera>& camera : garageCamerasOff) {
        if (camera) camera->SetEnabled(true);
    }
    garageCamerasOff.clear();
    NavPopUp::ConfigurePreHide(std::move(callback));
}
