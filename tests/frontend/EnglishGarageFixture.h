// The garage screens with the game's English texts, for tests that read what the player reads.
#pragma once

#include "GarageScreenFixture.h"
#include "content/Content.h"
#include "frame/GameHost.h"
#include "frame/LocalizationManager.h"
#include "platform/localisation.h"

struct EnglishGarage : GarageScreenFixture {
    GameHostParts Parts() override
    {
        GameHostParts parts = GarageScreenFixture::Parts();
        parts.localisation = &texts;
        return parts;
    }
    void SetUp() override
    {
        GarageScreenFixture::SetUp();
        game->Spawn<LocalizationManager>();
        // The scene's pages were built before the manager came: they take their texts as on a change of language.
        LocalizationManager::OnLocalized.Raise();
    }

    LocalisationPackage texts{DefaultAssetsDir() + "/localization", "en_US", logger};
};
