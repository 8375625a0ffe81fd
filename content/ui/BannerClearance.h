// Lays an interface element out above the banner ad: built at the height it takes while the banner shows (the
// veil's strip above where it sits without a banner), it drops back by that strip when the banner hides.
#pragma once

class GameObject;

void KeepClearOfBanner(GameObject& object);
