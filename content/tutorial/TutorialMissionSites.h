// The places of the two destruction missions. The rock-crashing mission's template carries its rock batches on
// the track north of the city border, its intro fly-over, its two start poses, its world beacon and its
// objective tip; the glass-breaking mission's template carries the site and the marker planes, and the airport
// sector carries the marked glass panes at that site.
#pragma once

#include "content/sectors/WorldLayout.h"

class Engine;
class GameObject;

namespace ZUNO::FTUE {
class Mission;
}

namespace TutorialMissionSites {
// The rock field beside the track that leads north from the city border, and the glass site on the grass
// north of the airport avenue, a short drive past the border.
inline constexpr Vector3 kRockFieldCentre{-12.0f, 0.0f, 780.0f};
inline constexpr int kRockBatchCount = 7;
inline constexpr Vector3 kGlassSite{760.0f, 0.0f, 70.0f};
inline constexpr int kMarkedPaneCount = 6;

// The mission components and what their templates hold; the second argument is the template's name.
ZUNO::FTUE::Mission& AddMission03(GameObject& root, const char* name);
ZUNO::FTUE::Mission& AddMission04(GameObject& root, const char* name);
// The marked panes of the glass site, in the airport sector.
void BuildAirportSite(Engine& engine);
}  // namespace TutorialMissionSites
