// An EngineHarness whose engine (and optional crash reporter) is attached to the game host, for tests of game
// code that reaches managers through their static instances.
#pragma once

#include "EngineHarness.h"
#include "frame/GameHost.h"

class GameHarness : public EngineHarness {
public:
    GameHarness() : scope(GameHostParts{&engine()}) {}
    explicit GameHarness(GameHostParts parts) : scope(WithEngine(parts)) {}

private:
    GameHostParts WithEngine(GameHostParts parts)
    {
        parts.engine = &engine();
        return parts;
    }
    GameHostScope scope;
};
