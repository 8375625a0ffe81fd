// The driving scene's interface, the built-in resource "ActionPhaseUI" that the UI door instantiates: a canvas
// with its navigation manager and the driving HUD page. The HUD holds the pedals, the three steering controls
// (arrows, steering wheel, tilt; the saved control type picks one), a joystick in its touch area, the buttons
// RespawnButton, RepairButton, CameraButton, LightsButton, DriftButton and PauseButton, and the speedometer.
#pragma once

class Engine;

void RegisterDrivingHud(Engine& engine);
