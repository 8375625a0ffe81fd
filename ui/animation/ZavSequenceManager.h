// The interface animations' set-up of the tween engine, and the global animation switch. Its start-up service
// form calls CustomAwake once; the navigation manager kills every sequence when its scene goes away.
#pragma once

#include "platform/component.h"

class Engine;

class ZavSequenceManager : public Component {
public:
    // Recycling and safe mode on; nothing plays on creation or is killed on completion, so sequences are built
    // once and replayed; unscaled time, so the interface animates through pause and bullet time.
    void CustomAwake();
    static void CustomAwake(Engine& engine, int tweenerCapacity, int sequenceCapacity);

    // Whether interface sequences animate. Every caller keeps an instant path for false.
    static bool IsSystemEnabled() { return true; }
    // Kills every tween and sequence without completing them.
    static void KillAllSequences(Engine& engine);

    int _tweenerCapacity = 50000;
    int _sequenceCapacity = 50000;
};
