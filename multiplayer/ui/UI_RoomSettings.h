// The room panel's code line: the current room code, and buttons that copy it to the clipboard or hand it to
// the share sheet with an invitation text.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class Button;
class Engine;
class Text;

class UI_RoomSettings : public Component {
public:
    static constexpr const char* kShareSubject = "Torvane Room Code";
    static constexpr const char* kShareText = "Torvane - Join me with this Code! ";

    Ref<Text> lobbyCodeText;
    Ref<Button> btnCopy;
    Ref<Button> btnShare;

    void UpdateRoomCode(std::string serverCode);
    void CopyAction();
    void ShareAction();

    // The room's server code on the clipboard, or offered to the share sheet; "" before the server told one.
    static void CopyRoomCode(Engine& engine);
    static void ShareRoomCode();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
