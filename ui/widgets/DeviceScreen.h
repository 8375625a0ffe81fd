// The device screen the layout components read: the render world's, or the headless default (the whole
// 1920 x 1080 screen as safe area) when no world is installed.
#pragma once

#include "platform/screen.h"

class Engine;

const Screen& DeviceScreen(const Engine& engine);
