// Gradient: colour and alpha keys evaluated by blending or holding.
#include <algorithm>

#include "platform/curves.h"

namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The keys around time and how far between them it lies; both indices equal outside the keys. In Fixed mode
// the later key's value holds, so the fraction is 1 between keys.
template <typename Key>
void Locate(const std::vector<Key>& keys, float time, GradientMode mode, std::size_t& from, std::size_t& to,
            float& fraction)
{
    from = to = 0;
    fraction = 0.0f;
    if (!(time > keys.front().time)) return;
    if (time >= keys.back().time) {
        from = to = keys.size() - 1;
        return;
    }
    to = 1;
    while (keys[to].time < time) ++to;
    from = to - 1;
    const float span = keys[to].time - keys[from].time;
    if (mode == GradientMode::Fixed) fraction = 1.0f;
    else fraction = span > 0.0f ? (time - keys[from].time) / span : 1.0f;
}

}   // namespace

Gradient::Gradient()
    : colors{GradientColorKey(Color::white(), 0.0f), GradientColorKey(Color::white(), 1.0f)},
      alphas{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)}
{
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
{
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    colors = std::move(colorKeys);
    alphas = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const
{
    Color result = Color::white();
    std::size_t from = 0, to = 0;
    float fraction = 0.0f;
    if (!colors.empty()) {
        Locate(colors, time, mode, from, to, fraction);
        result = Color::LerpUnclamped(colors[from].color, colors[to].color, fraction);
    }
    result.a = 1.0f;
    if (!alphas.empty()) {
        Locate(alphas, time, mode, from, to, fraction);
        result.a = Mathf::LerpUnclamped(alphas[from].alpha, alphas[to].alpha, fraction);
    }
    return result;
}
