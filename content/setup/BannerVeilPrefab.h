// The backdrop under the banner ad: a canvas of its own over every scene, with a strip at the bottom that the
// veil sizes to the banner's height.
#pragma once

class Engine;

void RegisterBannerVeil(Engine& engine);
