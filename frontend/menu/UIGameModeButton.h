// One mode button of the game-mode screen, locked until the player has driven the mode's remote distance: the
// lock shows "driven/neededKM" (truncated display units) and the button is greyed ("_Saturation" 0).
#pragma once

#include <memory>
#include <string>

#include "frame/GameMode.h"
#include "platform/component.h"
#include "platform/game_object.h"

class Button;
class Material;
class Text;

class UIGameModeButton : public Component {
public:
    static constexpr const char* kSaturation = "_Saturation";

    virtual void Setup();
    virtual void ShutDown() {}
    // "3/10KM": both values in display units, truncated, then the unit.
    static std::string ProgressText(float drivenMeters, int neededMeters);

    GameMode gameMode = GameMode::Free;
    Ref<GameObject> lockRoot;
    Ref<Text> progressLabel;
    Ref<Button> button;
    std::shared_ptr<Material> material;

protected:
    void SetLocked(bool locked);
};
