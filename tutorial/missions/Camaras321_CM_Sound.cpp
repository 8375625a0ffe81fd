/*
 * Steps through four countdown sounds, one per call, with indexSound as the one-based number of
 * the last one played.
 */
#include "tutorial/missions/Camaras321_CM_Sound.h"

#include <array>

#include "ui/widgets/UISound.h"

namespace ZUNO::FTUE {

namespace {
constexpr std::array<UI_SOUND_TYPE, 4> kCountdown{UI_SOUND_TYPE::SFX_Mission_02_3, UI_SOUND_TYPE::SFX_Mission_02_2,
                                                   UI_SOUND_TYPE::SFX_Mission_02_1, UI_SOUND_TYPE::SFX_Mission_02_GO};
}

void Camaras321_CM_Sound::NextSound()
{
    // From 0 the calls give 1, 2, 3, 4 and then 1 again.
    indexSound = indexSound >= static_cast<int>(kCountdown.size()) ? 1 : indexSound + 1;
    ZUNO::UI::PlayUISound(kCountdown[static_cast<std::size_t>(indexSound - 1)], false);
}

}  // namespace ZUNO::FTUE
