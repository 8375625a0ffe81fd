// One row of the room's player list. Names are typed by players, so the row draws them as plain text.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class Text;

class UI_RoomPlayerItem : public Component {
public:
    Ref<Text> lblPlayerName;

    void SetPlayerName(const std::string& playerName);
};
