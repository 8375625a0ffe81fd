// The game's icons and interface shapes, painted by code from vector shapes into one texture the first time a
// screen asks for them, so the game ships no image files of its own. Icons are white where the theme tints them
// (the HUD's buttons) and in their own colours where the colour is what they say (the coin, the gem, the video
// token). The shapes are nine-sliced: a panel with its soft shadow, a card, a button, a pill, a plain face.
#pragma once

#include <array>
#include <memory>

#include "platform/engine.h"

class IconPainter;
class Sprite;
class Texture2D;

enum class Icon : int {
    Coin, Gem, VideoToken, Lock, Pause, Store, Camera, LightsAuto, LightsOn, LightsOff, Drift, Respawn, Repair,
    Handbrake, GasPedal, BrakePedal, ArrowLeft, ArrowRight, SteeringWheel, Trophy, Beacon, BeaconArrow, Gift,
    PhotoCamera, Share, Check, Close, Radar, Stopwatch, Crash, Home, Settings, Car, Warning, Count
};

enum class UiShape : int { Panel, Card, Button, Pill, Plain, Disc, Dial, Needle, Count };

class IconAtlas final : public EngineSystem {
public:
    static constexpr int kCellPixels = 128;

    // The engine's atlas, painted on the first call.
    static IconAtlas& Of(Engine& engine);
    // The sets rich text draws inline by index ("SpriteAtlas", "SpriteAtlas2"): the currencies in prices and
    // rewards, a car in a reward, the crash mark of a destruction counter, the warning sign of an error toast.
    static void RegisterInlineSprites(Engine& engine);
    IconAtlas();

    const std::shared_ptr<Sprite>& Get(Icon icon) const { return icons[static_cast<std::size_t>(icon)]; }
    const std::shared_ptr<Sprite>& Get(UiShape shape) const { return shapes[static_cast<std::size_t>(shape)]; }
    const std::shared_ptr<Texture2D>& texture() const { return atlas; }

private:
    std::shared_ptr<Texture2D> atlas;
    std::array<std::shared_ptr<Sprite>, static_cast<std::size_t>(Icon::Count)> icons;
    std::array<std::shared_ptr<Sprite>, static_cast<std::size_t>(UiShape::Count)> shapes;
};

// The gem icon's picture on `painter`, centred on `centre` at `radius` (1 fills the icon's cell); the store's
// gem piles are made of it.
void PaintGemAt(IconPainter& painter, Vector2 centre, float radius);
