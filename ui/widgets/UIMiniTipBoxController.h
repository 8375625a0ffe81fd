// The one-line hint strip above the driving HUD. A request while a hint shows plays the old one's out animation
// first (the last request wins); an auto-hide waits scaled game time and hides whatever hint shows when it fires.
// Texts that carry another player's name pass the name through EscapePlayerName first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "platform/game_object.h"
#include "tutorial/missions/FTUEUIMiniTipBox.h"

class UIMiniTipBoxController : public ZUNO::SceneSingleton<UIMiniTipBoxController> {
public:
    static constexpr std::size_t kMaxPlayerNameLength = 32;   // code points

    void Initialized();
    void Show(const std::string& text, float autoHideTime);
    void Hide(std::function<void()> OnHide);
    void HideInmediatly();

    // A name typed by another player, safe to put into a localised rich-text line: control characters removed,
    // cut to kMaxPlayerNameLength code points, and shown as written (no markup of its own takes effect).
    static std::string EscapePlayerName(std::string_view name);

    FTUEUIMiniTipBox* currentBox() const { return current.get(); }

    Ref<FTUEUIMiniTipBox> current;
    Ref<GameObject> parent;
    std::string referenceInstance;

private:
    Routine AutoHide(float seconds);
};
