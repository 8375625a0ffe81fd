/*
 * Switches faces by walking the whole list, so index 2 of three leaves only the third active.
 */
#include "ui/widgets/CustomMultiToggle.h"

#include "platform/game_object.h"

void CustomMultiToggle::ActivateOption(int index)
{
    active = index;
    for (int i = 0; i < OptionCount(); ++i) {
        if (RectTransform* option = options[static_cast<std::size_t>(i)].get()) option->gameObject().SetActive(i == index);
    }
}
