// Where the lookup of an absent manager came back empty, so that asking again does not walk the scenes each
// time. Nothing new can be found until the attached engine changes, a scene loads or unloads, an object tree
// becomes active or another manager is made; each of those lets the next ask look again. While no object of
// the manager's class (or a subclass) exists at all, nothing can be found and no ask looks.
#pragma once

#include <cstdint>

#include "frame/GameHost.h"
#include "platform/engine.h"

class SingletonLookup {
public:
    // True while nothing happened since Remember() that could let a lookup find a manager.
    bool MissStillHolds() const { return missed && seen == Current(); }
    void RememberMiss()
    {
        seen = Current();
        missed = true;
    }
    // Every manager base calls them when one of its objects is made and when it goes.
    void Made()
    {
        ++managersMade;
        ++existing;
    }
    void Gone() { --existing; }
    bool NoneExists() const { return existing == 0; }

private:
    struct State {
        std::uint64_t engine = 0;
        std::uint64_t epoch = 0;
        std::uint64_t made = 0;
        friend bool operator==(const State&, const State&) = default;
    };
    static State Current()
    {
        const Engine* engine = GameHost::TryEngine();
        if (!engine) return {0, 0, managersMade};
        return {engine->serial(), engine->lookupEpoch(), managersMade};
    }
    static inline std::uint64_t managersMade = 0;
    State seen;
    std::uint64_t existing = 0;   // objects of this lookup's class, in every engine
    bool missed = false;
};
