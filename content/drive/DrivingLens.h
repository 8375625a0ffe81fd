// The lens of the driving scene's cameras. The gameplay camera and the cinematic camera that takes over from it
// are dressed alike, so a fly-over shows and sounds as the drive does.
#pragma once

class Camera;
class GameObject;

// Dresses a camera object of the driving scene: lens, listener, fade and flare.
Camera& DressDrivingLens(GameObject& lens);
