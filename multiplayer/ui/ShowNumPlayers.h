// The online HUD's player count: the number of cars in the match, coloured for a full room, and a one-second
// tip when a player joins or leaves. The nickname in the tip is inserted escaped, so its markup shows as written.
#pragma once

#include <string>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

class NetVehicleController;
class Text;

class ShowNumPlayers : public Component {
public:
    static constexpr float kTipSeconds = 1.0f;

    Ref<Text> label;
    Color standardRoomColor{1, 1, 1, 1};
    Color fullRoomColor{1.0f, 0.3f, 0.25f, 1};

    void Refresh();
    // The tip line for a player who joined (or left) under a nickname.
    static std::string Tip(const std::string& nickName, bool joined);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerConnected(NetVehicleController* car);
    void OnPlayerDisconnected(NetVehicleController* car);
};
