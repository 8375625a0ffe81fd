// The collision layers of a networked car. The car templates are the single-player ones, whose colliders all sit
// on the car's own layer; on a networked car the body colliders go to the car-body layer (the layer the
// labels' height ray looks for) and the wheel colliders to "Wheels", which meets neither other cars' wheels nor
// "PlayerCollision". Triggers and colliders on any other layer keep theirs.
#pragma once

class Engine;
class GameObject;
class LayerTable;

class NetCarLayers {
public:
    static constexpr int kCarBodyLayer = 15;
    static constexpr int kWheelsLayer = 9;
    static constexpr const char* kWheelsLayerName = "Wheels";

    // Names the wheels' layer; nothing else uses it, so single-player cars and their collisions stay as they are.
    static void Register(LayerTable& layers);
    // Moves the car's colliders to their layers; call on the copy before it is stripped.
    static void Apply(GameObject& car);
    // The collision rules between the wheels and the players' colliders.
    static void SetCollisionRules(Engine& engine);
};
