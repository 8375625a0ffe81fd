// The backdrop under the banner ad: a canvas of its own over every scene, scaled as the scenes' interface roots
// are, with a strip at the bottom that the veil sizes to the banner's height. The persistent managers register it;
// the elements that sit above the banner keep the strip free (KeepClearOfBanner).
#pragma once

class Engine;

void RegisterBannerVeil(Engine& engine);
