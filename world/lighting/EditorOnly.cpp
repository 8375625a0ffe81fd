/*
 * Deactivates the whole game object, not just this component, in Awake.
 */
#include "world/lighting/EditorOnly.h"

#include "platform/game_object.h"

void EditorOnly::Awake() { gameObject().SetActive(false); }
