// The driving HUDs' side buttons, single-player and online alike: a small rounded face with an icon and a short
// localised caption under it, or one such face per option of a toggle.
#pragma once

#include <string>
#include <vector>

#include "content/ui/IconAtlas.h"
#include "platform/math.h"

class Button;
class CustomMultiToggle;
class GameObject;

namespace HudSideButtons {
inline constexpr Vector2 kSize{112.0f, 112.0f};
inline constexpr float kStep = 128.0f;   // from one button's centre to the next

struct Face {
    Icon icon;
    std::string captionKey;
};

void IconWithCaption(GameObject& face, Icon icon, const std::string& captionKey);
// The arrows steer while driving, so the button takes no keyboard navigation; a thumb sliding over from the
// controls presses it. No caption key: a bare face.
Button& SideButton(GameObject& parent, const std::string& name, Icon icon, const std::string& captionKey, Vector2 anchor,
                   Vector2 position);
// A button with one face per option; the toggle shows one at a time.
CustomMultiToggle& MultiFace(GameObject& parent, const std::string& name, const std::vector<Face>& faces,
                             Vector2 anchor, Vector2 position);
}  // namespace HudSideButtons
