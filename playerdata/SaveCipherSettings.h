// The key and initialisation vector of the save files, the cloud entries and the old-version store's
// protected entries. They come from the build settings (TORVANE_SAVE_CIPHER_KEY_HEX, TORVANE_SAVE_CIPHER_IV_HEX)
// and are never logged. This hides the player's data from casual eyes on the player's own device; it protects
// nothing from anyone who has the game.
#pragma once

#include "platform/cipher.h"

struct SaveCipherSettings {
    DesBlock key{};
    DesBlock iv{};

    // The values of this build. Files and cloud entries written by earlier builds with the same settings read.
    static const SaveCipherSettings& Build();
};
