// The driving scene (LV_02Game): the driver with the city spawn pose, the chase-camera rig (the rig carries
// the camera and its classic feel, the effects transform moves with speed, the shake transform takes the
// shakes, and the camera under it hears for the scene), the ground materials with their marks and tire smoke,
// and the UI door, which builds the interface and shows the HUD first. The map sector comes with it as an
// additive scene (the city, LA_02_SceneCITY).
#pragma once

class Engine;

// Registers LV_02Game and LA_02_SceneCITY with their templates and resources.
void RegisterDrivingScenes(Engine& engine);

