// The cloud save's popup: the offer of the cloud copy, with its message and its one button.
#pragma once

class Engine;

void RegisterCloudScreens(Engine& engine);
