// Strips another player's car down to what the state stream moves and the eye sees: a rigid body with its wheel
// and body colliders, the renderers and the car references. Cameras, audio, lights, projectors, damage, input,
// shadows, crash effects and the vehicle controller of the single-player car go; the car status stays, disabled,
// for its references.
#pragma once

class Engine;
class GameObject;

class NetCarStripping {
public:
    static constexpr int kDroppedColliderLayer = 12;
    static constexpr int kCarBodyLayer = 15;

    static void DestroySinglePlayerStuff(Engine& engine, GameObject& car);
};
