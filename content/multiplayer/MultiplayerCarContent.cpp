/*
 * Supplies the online car's parts as builder functions that fill a root object handed to them, and
 * draws their sprites pixel by pixel instead of loading images. AddToPack files the builders under
 * names, and the car object holds pack-and-name pairs that lead back to those same names, so a
 * name changed on one side breaks the link. The ghost material is made at once, during AddToPack.
 * RegisterEmojis is a separate path: it puts its sprite set into the engine's resource table, not
 * into the pack.
 */
#include "content/multiplayer/MultiplayerCarContent.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "frame/assetpacks/AssetBundle.h"
#include "multiplayer/car/BasicControl.h"
#include "multiplayer/car/NetCarServerRole.h"
#include "multiplayer/car/NetNickNameColor.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/car/RotateToCamera.h"
#include "multiplayer/hud/MiniMap.h"
#include "multiplayer/hud/MinimapIndicator.h"
#include "multiplayer/match/MultiplayerSpawns.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/line_renderer.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"
#include "platform/shader.h"
#include "platform/sprite.h"
#include "platform/sprite_asset.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "platform/ui_text.h"

namespace {
// Has to equal MultiplayerPackContent::kPack, since the references built from it are looked up in
// that pack.
constexpr const char* kMultiplayerCarContentPack = "multiplayer";
// A canvas of 300 by 80 units thus measures 3 m by 0.8 m in the world.
constexpr float kMultiplayerCarContentCanvasScale = 0.01f;   // canvas units to metres of a label
constexpr int kMultiplayerCarContentEmojiSize = 64;           // pixels

// A round badge: a disc of one colour with a darker rim, for the markers and the nickname plate.
std::shared_ptr<Sprite> MultiplayerCarContentDisc(const std::string& name)
{
    constexpr int size = 32;
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->SetName(name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The added 0.5 measures from the pixel's centre, and dividing by half the size puts d
            // = 1 at the edge. On row 16, x = 28 gives 0.78 (white), x = 29 gives 0.84 (rim) and x
            // = 31 gives 0.97 (rim); the corner pixel gives 1.37 and stays clear.
            const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
            // Clear pixels are white with zero alpha, so filtering at the edge mixes in no dark
            // fringe.
            texture->SetPixel(x, y, d > 1.0f ? Color(1, 1, 1, 0) : d > 0.8f ? Color(0.8f, 0.8f, 0.8f, 1) : Color::white());
        }
    texture->Apply();
    return Sprite::Create(texture, {0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)});
}

// One emoji face: a yellow disc with eyes and a mouth whose curve and extras tell the emojis apart.
void MultiplayerCarContentFace(Texture2D& texture, int index)
{
    // The index must be 0 to 7 and follows the order of kEmojiNames: reordering the names without
    // the tests below gives a name the wrong face. The radius is 28.8 of 64 pixels, which leaves
    // about 3 clear pixels on either side, so neighbouring faces in the strip don't touch.
    const int size = kMultiplayerCarContentEmojiSize;
    const int left = index * size;
    const float r = size * 0.45f;
    // How far the mouth bends: above zero the middle hangs below the corners, zero is a straight
    // line, below zero the middle rises into a frown.
    const float smile = std::array<float, 8>{0.6f, 1.0f, 0.5f, 0.7f, 0.4f, 0.0f, -0.6f, -0.5f}[index];
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Face coordinates with the origin in the middle and 1 at the disc's edge; they reach
            // about 1.09 at the cell's border, hence the d <= 1 tests before painting.
            const float u = (x + 0.5f - size / 2.0f) / r;
            const float v = (y + 0.5f - size / 2.0f) / r;
            const float d = std::hypot(u, v);
            Color colour(1, 1, 1, 0);
            if (d <= 1.0f) colour = index == 6 ? Color(0.95f, 0.35f, 0.2f, 1) : Color(1.0f, 0.83f, 0.2f, 1);
            // Taking the absolute value of u mirrors one circle at (0.35, 0.3) into two eyes.
            const bool eye = std::hypot(std::fabs(u) - 0.35f, v - 0.3f) < (index == 5 ? 0.16f : 0.11f);
            const bool winkClosed = index == 2 && u > 0 && std::fabs(v - 0.3f) < 0.04f && std::fabs(u - 0.35f) < 0.15f;
            // The bar is 0.12 high to either side and the eyes have radius 0.11, so it hides them
            // completely.
            const bool shades = index == 4 && std::fabs(v - 0.3f) < 0.12f && std::fabs(u) < 0.62f;
            const bool heart = index == 3 && std::hypot(std::fabs(u) - 0.35f, v - 0.3f) < 0.16f;
            // For the laugh (1.0) the middle lies at -0.35 - 0.25 = -0.60 and the ends, at u =
            // 0.45, near -0.47, which reads as a smile. For the angry face (-0.6) they are -0.20
            // and about -0.28, a frown.
            const float mouthY = -0.35f - smile * 0.25f * (1.0f - u * u * 2.5f);   // texture rows run bottom-up
            const bool mouth = std::fabs(u) < 0.45f && std::fabs(v - mouthY) < (index == 1 || index == 5 ? 0.12f : 0.05f);
            // The wink's round eye is left out on the u > 0 side, where the thin bar of winkClosed
            // takes its place.
            if (d <= 1.0f && (mouth || shades || (eye && !(index == 2 && u > 0)) || winkClosed)) colour = Color(0.25f, 0.15f, 0.1f, 1);
            // Painted after the dark features: its radius of 0.16 covers the 0.11 eye beneath it.
            if (d <= 1.0f && heart) colour = Color(0.9f, 0.1f, 0.25f, 1);
            // The drop starts at the lower edge of the u > 0 eye (0.3 - 0.11 = 0.19) and is
            // painted last so that it shows over it.
            if (d <= 1.0f && index == 7 && std::fabs(u - 0.35f) < 0.06f && v < 0.2f && v > -0.1f) colour = Color(0.3f, 0.6f, 1.0f, 1);
            texture.SetPixel(left + x, y, colour);
        }
}

// A label: the turning root, a world-space canvas, the text; the nickname's has a plate in the player colour.
void MultiplayerCarContentLabel(GameObject& root, bool nickname)
{
    // One builder serves both labels, and the flag decides the plate, the font size and whether
    // the text starts hidden.
    Engine& engine = root.engine();
    root.AddComponent<RotateToCamera>();
    GameObject& canvasObject = engine.CreateGameObject("Canvas", root.transform());
    canvasObject.transform().SetLocalScale({kMultiplayerCarContentCanvasScale, kMultiplayerCarContentCanvasScale, 1.0f});
    canvasObject.AddComponent<RectTransform>().SetSizeDelta({300.0f, 80.0f});
    canvasObject.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    if (nickname) {
        GameObject& plate = engine.CreateGameObject("Plate", root.transform());
        // Set while the plate still hangs under the unscaled root, so these numbers are metres.
        // The move to the canvas below keeps the world pose, which makes the offset -1.8 / 0.01 =
        // -180 canvas units; setting it after the move would need canvas units instead.
        plate.transform().SetLocalPosition({-1.8f, 0.0f, 0.0f});
        plate.transform().SetLocalScale({0.4f, 0.4f, 0.4f});
        plate.AddComponent<SpriteRenderer>().SetSprite(MultiplayerCarContentDisc("NicknamePlate"));
        plate.AddComponent<NetNickNameColor>();
        plate.transform().SetParent(&canvasObject.transform(), true);
    }
    GameObject& labelObject = engine.CreateGameObject("Label", canvasObject.transform());
    labelObject.AddComponent<RectTransform>().SetSizeDelta({300.0f, 80.0f});
    Text& label = labelObject.AddComponent<Text>();
    label.SetFontSize(nickname ? 40.0f : 64.0f);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color::white());
    // The chat text starts at zero scale and stays invisible until something scales it up; the
    // canvas around it keeps its own scale.
    if (!nickname) labelObject.transform().SetLocalScale(Vector3::zero());
}

// A minimap arrow: a chevron pointing up the texture, which the lying marker turns to the car's heading.
std::shared_ptr<Sprite> MultiplayerCarContentArrow()
{
    constexpr int size = 32;
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->SetName("MinimapArrow");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = std::fabs((x + 0.5f) / size - 0.5f) * 2.0f;   // 0 on the centre line, 1 at the sides
            const float v = (y + 0.5f) / size;                            // 0 at the bottom, 1 at the tip
            // A triangle narrowing to the tip, minus a smaller one cut from its base. At v = 0.1
            // the notch removes u below 0.3 and the triangle ends at 0.9, leaving two wings; from
            // v = 0.4 upwards the shape is solid.
            const bool inside = u <= 1.0f - v && v >= 0.08f && !(v < 0.4f && u < 0.4f - v);
            // The rim follows the slanted sides, 0.14 wide in u, and the feet of the wings; the
            // notch has none.
            const bool rim = inside && (u > 0.86f - v || v < 0.16f);
            texture->SetPixel(x, y, !inside ? Color(1, 1, 1, 0) : rim ? Color(0.8f, 0.8f, 0.8f, 1) : Color::white());
        }
    texture->Apply();
    return Sprite::Create(texture, {0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)});
}

// One icon of a marker, lying flat a little above the car so the minimap camera sees it over the road.
GameObject& MultiplayerCarContentMarkerIcon(GameObject& root, const char* name, std::shared_ptr<Sprite> sprite,
                                            float scale)
{
    GameObject& icon = root.engine().CreateGameObject(name, root.transform());
    // Set on the icon itself because the minimap camera's mask admits just the ground and marker
    // layers; on another layer the icon would be missing from the map.
    icon.SetLayer(MiniMap::kMarkerLayer);
    icon.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    // The same rotation as the minimap camera's, so the sprite faces it and the top of the texture
    // points along the root's forward direction.
    icon.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    icon.transform().SetLocalScale({scale, scale, scale});
    icon.AddComponent<SpriteRenderer>().SetSprite(std::move(sprite));
    return icon;
}

// A car's minimap marker: an arrow along the car's heading near the local car, a disc on the range circle beyond.
void MultiplayerCarContentMarker(GameObject& root, const Color& colour)
{
    root.SetLayer(MiniMap::kMarkerLayer);
    MinimapIndicator& indicator = root.AddComponent<MinimapIndicator>();
    // The scales are large because the map view is 350 m from top to bottom, where an icon the
    // size of a car would be a speck.
    indicator.icon = MultiplayerCarContentMarkerIcon(root, "Icon", MultiplayerCarContentArrow(), 120.0f);
    GameObject& far = MultiplayerCarContentMarkerIcon(root, "FarIcon", MultiplayerCarContentDisc("MinimapMarker"), 70.0f);
    // The near arrow starts on and the far disc off, so the two don't show together at the start.
    far.SetActive(false);
    indicator.farIcon = far;
    // Comes after both icons are assigned, so that the colour can reach them.
    indicator.SetColor(colour);
}

// The car object of each player: its references into this pack.
void MultiplayerCarContentNetCar(GameObject& root)
{
    NetVehicleController& car = root.AddComponent<NetVehicleController>();
    // These are names, not loaded objects. The spawns are added by
    // MultiplayerPackContent::BuildPack, the other targets by AddToPack below.
    car.nicknameRef = {kMultiplayerCarContentPack, MultiplayerCarContent::kNicknameLabel};
    car.chatRef = {kMultiplayerCarContentPack, MultiplayerCarContent::kChatLabel};
    car.minimapIndicatorMainRef = {kMultiplayerCarContentPack, MultiplayerCarContent::kMarkerMain};
    car.minimapIndicatorOthersRef = {kMultiplayerCarContentPack, MultiplayerCarContent::kMarkerOthers};
    car.multiplayerSpawnsRef = {kMultiplayerCarContentPack, MultiplayerSpawns::kAssetName};
    car.ghostMaterialRef = {kMultiplayerCarContentPack, MultiplayerCarContent::kGhostMaterial};
}

// Makes the pale blue see-through material; its alpha of 0.35 has an effect because the shader is
// a transparent one, and an opaque shader would ignore it.
std::shared_ptr<Material> MultiplayerCarContentGhost()
{
    auto ghost = std::make_shared<Material>(ShaderLibrary().Find("Unlit/Transparent"));
    ghost->SetName(MultiplayerCarContent::kGhostMaterial);
    ghost->SetColor("_Color", Color(0.6f, 0.8f, 1.0f, 0.35f));
    return ghost;
}
}  // namespace

// Puts the car's objects and the ghost material into the bundle. The car is filed under the server
// role's type name, not under a constant of this namespace. The lambdas fix the extra argument,
// which lets one label builder and one marker builder each serve two names.
void MultiplayerCarContent::AddToPack(AssetBundle& bundle)
{
    bundle.AddObject(NetCarServerRole::kTypeName, MultiplayerCarContentNetCar);
    bundle.AddObject(kNicknameLabel, [](GameObject& root) { MultiplayerCarContentLabel(root, true); });
    bundle.AddObject(kChatLabel, [](GameObject& root) { MultiplayerCarContentLabel(root, false); });
    bundle.AddObject(kMarkerMain, [](GameObject& root) { MultiplayerCarContentMarker(root, Color(0.2f, 0.6f, 1.0f, 1)); });
    bundle.AddObject(kMarkerOthers, [](GameObject& root) { MultiplayerCarContentMarker(root, Color::white()); });
    bundle.AddObject(kBasicControl, [](GameObject& root) { root.AddComponent<BasicControl>(); });
    bundle.AddAsset(kGhostMaterial, MultiplayerCarContentGhost());
}

// Draws the faces side by side into one texture, 8 * 64 = 512 by 64 pixels, and cuts a named
// sprite from each cell.
void MultiplayerCarContent::RegisterEmojis(Engine& engine)
{
    const int size = kMultiplayerCarContentEmojiSize;
    // The count follows the name list, but a ninth name would also need a ninth smile value in the
    // face painter, which indexes its table with i.
    constexpr int count = static_cast<int>(std::size(kEmojiNames));
    auto texture = std::make_shared<Texture2D>(size * count, size);
    texture->SetName(NetVehicleController::kEmojiSpriteAsset);
    for (int i = 0; i < count; ++i) MultiplayerCarContentFace(*texture, i);
    // Applied once after the last face, as the faces share this texture.
    texture->Apply();
    auto sprites = std::make_shared<SpriteAsset>(NetVehicleController::kEmojiSpriteAsset);
    for (int i = 0; i < count; ++i) {
        // The cell must match the offset used for painting: face 3, "love", covers x from 192 to
        // 255.
        std::shared_ptr<Sprite> face = Sprite::Create(
            texture, {static_cast<float>(i * size), 0.0f, static_cast<float>(size), static_cast<float>(size)});
        face->SetName(kEmojiNames[i]);   // a picker's button sends the name of the sprite it shows
        sprites->Add(kEmojiNames[i], face);
    }
    Resources::Of(engine).Register(NetVehicleController::kEmojiSpriteAsset, sprites);
}
