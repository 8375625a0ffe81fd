// The room-code banner's label: the room's server code, rewritten whenever the server tells a new one.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class Text;

class UI_RoomCode : public Component {
public:
    Ref<Text> lblRoomCode;

    void UpdateRoomCode(std::string serverCode);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
