// The screens of a challenge run: the intro, the pre-challenge, the result and the car-unlock popups (registered
// as navigation templates), the challenge panel inside the driving HUD and the developer challenge list.
#pragma once

#include <string>

#include "platform/math.h"
#include "playerdata/social/Leaderboard.h"

class Engine;
class GameObject;
class UIHUD;

void RegisterChallengeScreens(Engine& engine);
// The in-run panel under the HUD's elements; `counterKM` is the distance counter it hides while it shows. The HUD
// gets the anchor and the template of the radar arrow.
void BuildChallengePanel(GameObject& elements, GameObject* counterKM, UIHUD& hud);
// The developer list of every challenge and its completed flag, in developer builds only (it writes saved records).
void BuildChallengeDebugList(GameObject& parent);
// A button that opens the board of the challenge at hand (or all boards) from `placement`.
void AddLeaderboardButton(GameObject& parent, const std::string& name, Leaderboard::LeaderboardPlacement placement,
                          Vector2 min, Vector2 max);
