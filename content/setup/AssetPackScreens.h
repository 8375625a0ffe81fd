// The screens of asset-pack delivery: the start-up download's progress bar and its error and skip dialog (made by
// the pack loader over the loading overlay), and the graphics settings' download offer and the "no internet"
// notice (navigation popups).
#pragma once

class Engine;

void RegisterAssetPackScreens(Engine& engine);
