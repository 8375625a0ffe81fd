// The clip tables of the channel controllers: asset data that content fills.
#pragma once

#include <vector>

#include "frame/assetpacks/BundleObject.h"
#include "frame/audio/SoundTypes.h"
#include "platform/audio.h"
#include "platform/random.h"

// Music is kept in asset packs: a zone plays the first clip of its entry.
struct Music_Data {
    MUSIC_ZONE music_Zone = MUSIC_ZONE::none;
    float volume = 0.8f;   // not applied: music plays at full source volume
    std::vector<BundleObject> bundleClips;
};

struct Ambient_Data {
    AMBIENT_ZONE ambient_Zone = AMBIENT_ZONE::none;
    std::vector<AudioClipPtr> clips;
};

struct GameplayFX_SOUND {
    GAMEPLAY_FX_SOUND_TYPE sound_Type = GAMEPLAY_FX_SOUND_TYPE::None;
    std::vector<AudioClipPtr> sfxLibrary;
    bool One_At_A_Time = false;
    // A clip of the library, chosen uniformly at random on each read; none for an empty library.
    AudioClipPtr clip(RandomGenerator& random) const
    {
        if (sfxLibrary.empty()) return nullptr;
        return sfxLibrary[static_cast<std::size_t>(random.Range(0, static_cast<int>(sfxLibrary.size())))];
    }
};

struct PLAYER_SOUND {
    PLAYER_SOUND_TYPE sound_Type = PLAYER_SOUND_TYPE::none;
    AudioClipPtr clip;
};

struct UI_SOUND {
    UI_SOUND_TYPE sound_Type = UI_SOUND_TYPE::none;
    AudioClipPtr clip;
};
