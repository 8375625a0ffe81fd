// The button that asks to go back to the last checkpoint of a trial.
#pragma once

#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "platform/component.h"

class ZAV_WaypontElement_UI : public Component {
public:
    void OnClick()
    {
        if (ZAV_WayPointManager* manager = ZAV_WayPointManager::instance()) manager->RestoreCarLastCheckPoint();
    }
};
