/*
 * Activates the parent object of the current animation, then advances; the animation itself is not
 * played here.
 */
#include "tutorial/screens/UIMission02_321.h"

#include "platform/transform.h"

namespace ZUNO::FTUE {

void UIMission02_321::NextSequence()
{
    if (sequences.empty()) return;
    if (index >= static_cast<int>(sequences.size())) index = 0;
    if (const Ref<ZavSequence>& sequence = sequences[static_cast<std::size_t>(index)]) {
        if (Transform* parent = sequence->transform().parent()) parent->gameObject().SetActive(true);
    }
    // With 3 entries the index runs 0, 1, 2, 0; an empty slot still uses up a call.
    ++index;
    if (index >= static_cast<int>(sequences.size())) index = 0;
}

}  // namespace ZUNO::FTUE
