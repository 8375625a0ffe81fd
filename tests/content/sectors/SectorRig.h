// A game engine with physics, the game's content and the persistent managers the world asks for every frame
// (without them each ask searches the scenes): what a sector scene needs to load and run in a test.
#pragma once

#include "EngineHarness.h"
#include "content/Content.h"
#include "frame/GameHost.h"
#include "platform/physics.h"
#include "playerdata/ManagerPlayerData.h"
#include "world/quality/PerformanceManager.h"

struct SectorRig {
    SectorRig() : scope(GameHostParts{&game.engine()})
    {
        AddPhysics(game.engine());
        RegisterContent(game.engine());
        game.Spawn<PerformanceManager>();
        game.Spawn<ManagerPlayerData>();
    }

    EngineHarness game;
    GameHostScope scope;
};
