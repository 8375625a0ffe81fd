// The sound of every drivable car: the vehicle audio with its ten sources routed to the player car's channel,
// an engine loop by the car's size, tyre settings per surface, and impacts and body drag for hard and soft
// ground.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"

class Engine;
class GameObject;

enum class CarSize { Small, Medium, Large };

namespace Tarmic {
class ZAVVehicleAudio;
}

// Adds the vehicle audio to the car whose root is `car`, next to its vehicle controller.
void AddCarAudio(GameObject& car, CarSize size);
// Sets up a vehicle audio already on the car: its sources (under a child "Sounds") and its settings.
void SetUpCarAudio(Tarmic::ZAVVehicleAudio& audio, GameObject& car, CarSize size);
// A car's size class from its mass.
CarSize CarSizeOf(float massKg);
// The clips the car's sound and its effects (flames, shattering glass) ask for.
std::vector<std::string> CarAudioClipNames();
// A clip of the resource table by name (null, with an error line, when the table lacks it).
AudioClipPtr CarAudioClip(Engine& engine, const std::string& name);
