// The ads debug templates of a developer build: "DebugAds" (the configuration panel and the two active-placement
// panels, each with its show/hide and layout buttons) and "DebugTestSuite" (the test suite and ad inspector
// buttons). A release build registers neither.
#pragma once

class Engine;

void RegisterAdDebugTemplates(Engine& engine);
