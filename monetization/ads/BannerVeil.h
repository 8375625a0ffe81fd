// The backdrop drawn behind the banner ad at the bottom of the screen, so the interface never shows under the
// banner, and the notice to layouts that must keep that strip free: bannerSizeChanged carries 160.001 when the
// veil shows and 0 when it hides. One per run; it lives across scene loads. While active it follows the banner:
// shown, hidden, a failed load (hidden) and a load while the banner is on screen (shown).
#pragma once

#include "platform/ads.h"
#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/rect_transform.h"

class BannerVeil : public Component {
public:
    static constexpr float kVeilHeight = 160.0f;
    static constexpr float kShownHeight = 160.001f;

    static inline Event<float> bannerSizeChanged;
    static BannerVeil* instance() { return _instance.get(); }
    static bool IsBannerVeilActive();

    void HideBannerVeil();
    // Nothing before the veil has been set up.
    void SetBannerVeilHeight();
    static float GetVeilHeight() { return kVeilHeight; }
    // Density-independent units to pixels at `dpi`.
    static float GetAdHeight(float dp, float dpi) { return dp * dpi / 160.0f; }

    Ref<RectTransform> veil;
    Ref<Canvas> veilCanvas;
    bool loaded = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBannerLoaded();
    void OnBannerLoadFailed(const AdError& error);

    static inline Ref<BannerVeil> _instance;
};
