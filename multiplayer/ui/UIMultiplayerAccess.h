// The popup through which the player enters online free drive from the garage scene. Quick match is locked
// below the remote distance (private match never is). While it is open the garage's own cameras are off, so
// only the popup's car view renders the car; closing it turns them back on. The match client, the room code and
// the player's look come with the online work.
#pragma once

#include <vector>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "ui/navigation/NavPopUp.h"

class Text;

class UIMultiplayerAccess : public NavPopUp {
public:
    bool multiAccessLocked = false;
    Ref<Text> statusText;
    Ref<GameObject> joinMatchLocked;

protected:
    void ConfigurePopUp(PopUpCallback callback) override;
    void ConfigurePostShow(PopUpCallback callback) override;
    void ConfigurePreHide(PopUpCallback callback) override;

private:
    std::vector<Ref<Camera>> garageCamerasOff;
};
