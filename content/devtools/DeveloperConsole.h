// The log console's resource "DebugZAV_Log": the capture, the window with its four pages and the toggle button.
#pragma once

class GameObject;

void BuildDeveloperConsole(GameObject& root);
