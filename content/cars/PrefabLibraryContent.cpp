#include "content/cars/PrefabLibraryContent.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/cars/CarLooks.h"
#include "content/ui/IconPainter.h"
#include "content/ui/PaintedOnce.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/GameHost.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/asset_packs.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "vehicle/car/CarWheelRefs.h"

namespace {
constexpr const char* kMegaskinPrefix = "megaskins_";
constexpr const char* kSkinsFile = "skins.json";
constexpr int kMaxSkinTextureSide = 1024;
constexpr float kCaliperInset = 0.06f;   // towards the car, for a left wheel; mirrored on the right
const Color kRimBarrelColor(0.12f, 0.12f, 0.13f, 1.0f);   // the rim's barrel, dark between the spokes
constexpr int kThumbnailPixels = 96;
constexpr float kThumbnailTyre = 0.94f;                     // the tyre's radius in a wheel picture
constexpr float kTyreDiameter = 0.62f;
constexpr float kHubSide = 0.07f;
constexpr float kThumbnailScale = kThumbnailTyre / (kTyreDiameter * 0.5f);   // picture units per metre of the model

// The cars whose megaskin packs ship with the app.
constexpr std::array kCarsWithMegaskins{CarID::car_001, CarID::car_006, CarID::car_009, CarID::car_011, CarID::car_014,
                                        CarID::car_015, CarID::car_018, CarID::car_021, CarID::car_026};

std::string Numbered(const char* format, int number)
{
    char text[48];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::shared_ptr<Material> Surface(const std::string& name, Color color, float metallic)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetName(name);
    material->SetColor(color);
    material->SetFloat("_Metallic", metallic);
    return material;
}

// Wheel models differ in their spokes (how many, how wide), the rim's size and the tyre's width, so a change of
// wheel shows whatever paint the rims then take.
Color RimColor(int wheel) { return Color(0.35f + 0.02f * wheel, 0.36f + 0.015f * (wheel % 7), 0.4f, 1.0f); }
float RimWidth(int wheel) { return 0.18f + 0.01f * (wheel % 5); }
float SpokeWidth(int wheel) { return 0.035f + 0.012f * static_cast<float>((wheel / 6) % 4); }
float RimRadius(int wheel) { return 0.19f + 0.008f * static_cast<float>(wheel % 4); }

// A wheel model's own paint, in the wheel program's tint channel: the rims show it until the player paints them,
// and a wheel paint's tints take its place. A glossy alloy: on a side away from the sun the sky's reflection keeps
// the rims near their colour instead of a dark shade of it.
std::shared_ptr<Material> RimPaint(const std::string& name, int wheel)
{
    auto material = Surface(name, RimColor(wheel), 0.6f);
    material->SetFloat("_Glossiness", 0.85f);
    material->SetColor("_ColorG", RimColor(wheel));
    return material;
}

// The spokes and the hub of one design, on the wheel's axle (x), just outside the rim's face.
std::shared_ptr<Mesh> SpokesMesh(int wheel)
{
    MeshBuilder shape;
    const float face = RimWidth(wheel) * 0.5f + 0.012f;
    const float radius = RimRadius(wheel);
    const int spokes = PrefabLibraryContent::SpokeCount(wheel);
    for (int i = 0; i < spokes; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(spokes);
        const Quaternion turn = Quaternion::AngleAxis(angle, Vector3::right());
        const Vector3 centre = turn * Vector3(face, radius * 0.5f, 0.0f);
        shape.AddBeveledBox(centre, {0.02f, radius * 0.95f, SpokeWidth(wheel)}, 0.004f, turn);
    }
    shape.AddBeveledBox({face, 0.0f, 0.0f}, {0.03f, kHubSide, kHubSide}, 0.01f);
    return shape.Build(Numbered("Spokes_%03d", wheel));
}

// The primitive cylinder is two units long on its axis: half the width is its scale along the axle.
void BuildWheel(GameObject& root, int wheel, bool display)
{
    GameObject& tyre = root.engine().CreateGameObject("Tyre", root.transform());
    tyre.transform().SetLocalScale({kTyreDiameter, RimWidth(wheel) * 0.5f, kTyreDiameter});
    tyre.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    tyre.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cylinder));
    tyre.AddComponent<MeshRenderer>().SetSharedMaterial(Surface(display ? "Tyre_Display" : "Tyre", Color(0.06f, 0.06f, 0.06f, 1.0f), 0.0f));
    // The rim's barrel, dark between the spokes.
    GameObject& rim = root.engine().CreateGameObject("Rim", root.transform());
    rim.transform().SetLocalScale({RimRadius(wheel) * 2.0f, (RimWidth(wheel) + 0.01f) * 0.5f, RimRadius(wheel) * 2.0f});
    rim.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    rim.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cylinder));
    rim.AddComponent<MeshRenderer>().SetSharedMaterial(Surface("RimBarrel", kRimBarrelColor, 0.6f));
    // Both faces carry the spokes, so a wheel turned round to the car's right side shows them too.
    CarWheelRefs& refs = root.AddComponent<CarWheelRefs>();
    const auto paint = RimPaint(Numbered("Rim_%03d", wheel), wheel);
    const std::shared_ptr<Mesh> spokes = SpokesMesh(wheel);
    for (const float side : {1.0f, -1.0f}) {
        GameObject& face = root.engine().CreateGameObject(side > 0.0f ? "Spokes" : "SpokesInner", root.transform());
        if (side < 0.0f) face.transform().SetLocalRotation(Quaternion::AngleAxis(180.0f, Vector3::up()));
        face.AddComponent<MeshFilter>().SetSharedMesh(spokes);
        MeshRenderer& renderer = face.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(paint);
        refs.wheelRenderers.emplace_back(renderer);
    }
    refs.caliperOffset = {kCaliperInset, 0.0f, 0.0f};
}

void BuildCaliper(GameObject& root)
{
    GameObject& body = root.engine().CreateGameObject("Caliper", root.transform());
    body.transform().SetLocalScale({0.08f, 0.14f, 0.2f});
    body.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    body.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
    body.AddComponent<MeshRenderer>().SetSharedMaterial(Surface("Caliper", Color(0.8f, 0.1f, 0.1f, 1.0f), 0.3f));
}

// The wheel's picture for the workshop: the model seen from the side at the picture's scale, so the picture shows
// what goes on the car: the dark tyre, the dark barrel, and the design's spokes and hub in the rims' own colour.
std::vector<Color32> PaintThumbnail(int wheel)
{
    IconPainter painter(kThumbnailPixels);
    const Color rim = RimColor(wheel);
    const float rimRadius = RimRadius(wheel) * kThumbnailScale;
    painter.Fill(Shapes::Circle({0.0f, 0.0f}, kThumbnailTyre), Color(0.07f, 0.07f, 0.08f, 1.0f));
    painter.Fill(Shapes::Ring({0.0f, 0.0f}, 0.82f, 0.015f), Color(0.2f, 0.2f, 0.22f, 1.0f));
    painter.Fill(Shapes::Circle({0.0f, 0.0f}, rimRadius), kRimBarrelColor);
    const int spokes = PrefabLibraryContent::SpokeCount(wheel);
    const float halfWidth = SpokeWidth(wheel) * kThumbnailScale * 0.5f;
    for (int i = 0; i < spokes; ++i) {
        const float angle = 0.5f * Mathf::kPI + 2.0f * Mathf::kPI * static_cast<float>(i) / static_cast<float>(spokes);
        const Vector2 tip{rimRadius * 0.95f * std::cos(angle), rimRadius * 0.95f * std::sin(angle)};
        painter.Fill(Shapes::Segment({0.0f, 0.0f}, tip, halfWidth), rim);
    }
    const float hub = kHubSide * 0.5f * kThumbnailScale;
    painter.Fill(Shapes::RoundedBox({0.0f, 0.0f}, {hub, hub}, 0.01f * kThumbnailScale), rim);
    return painter.Pixels();
}

// The picture depends on the design alone, so it is painted once per run and each library copies it.
const std::vector<Color32>& ThumbnailPixels(int wheel)
{
    static PaintedOnce<int> pictures;
    return pictures.Get(wheel, [wheel] { return PaintThumbnail(wheel); });
}

std::shared_ptr<Sprite> Thumbnail(int wheel)
{
    constexpr int kPixels = kThumbnailPixels;
    auto texture = std::make_shared<Texture2D>(kPixels, kPixels, TextureFormat::RGBA32, false);
    texture->SetName(Numbered("Wheel_%03d_Thumbnail", wheel));
    texture->SetPixelsWhenNeeded([wheel]() -> const std::vector<Color32>& { return ThumbnailPixels(wheel); });
    return Sprite::Create(texture, Rect(0, 0, kPixels, kPixels));
}

WheelItem WheelEntry(int wheel)
{
    WheelItem item;
    item.wheelID = static_cast<WheelID>(wheel);
    item.mainPrefab.path = Numbered("Wheel_%03d", wheel);
    item.dummyPrefab.path = Numbered("Wheel_%03d_Dummy", wheel);
    item.calliperPrefab.path = "Caliper_Standard";
    item.tintMaterial = {PrefabLibraryContent::kCarSdPack, Numbered("MT_Wheel_%03d_Tint", wheel)};
    item.skinMaterial = {PrefabLibraryContent::kCarSdPack, "MT_Wheel_Skin"};
    item.thumbnailSprite_ = Thumbnail(wheel);
    return item;
}

Color ReadColor(const JsonValue* value)
{
    if (!value || value->AsArray().size() < 3) return Color(1, 1, 1, 1);
    const auto& rgb = value->AsArray();
    return Color(static_cast<float>(rgb[0].AsDouble() / 255.0), static_cast<float>(rgb[1].AsDouble() / 255.0),
                 static_cast<float>(rgb[2].AsDouble() / 255.0), 1.0f);
}

// A diagonal two-colour stripe of the skin's size, drawn from the skin's entry.
std::shared_ptr<Texture2D> SkinTexture(const JsonValue& skin)
{
    const int width = static_cast<int>(skin.Find("width") ? skin.Find("width")->AsInt() : 64);
    const int height = static_cast<int>(skin.Find("height") ? skin.Find("height")->AsInt() : 32);
    const int stripe = static_cast<int>(skin.Find("stripe") ? skin.Find("stripe")->AsInt() : 4);
    if (width < 1 || height < 1 || width > kMaxSkinTextureSide || height > kMaxSkinTextureSide || stripe < 1)
        return nullptr;
    const Color a = ReadColor(skin.Find("colorA"));
    const Color b = ReadColor(skin.Find("colorB"));
    auto texture = std::make_shared<Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, ((x + y) / stripe) % 2 == 0 ? a : b);
    }
    texture->Apply();
    return texture;
}

// A skins file that does not parse is an error naming the pack and the entry; the pack loads without skins.
void BuildMegaskins(AssetBundle& bundle, const AssetPackContents& contents, Logger* log)
{
    const Bytes* file = contents.File(kSkinsFile);
    if (!file) return;
    const JsonParse parsed = JsonValue::Parse(AsText(*file));
    const JsonValue* skins = parsed.value ? parsed.value->Find("skins") : nullptr;
    if (!skins || skins->type() != JsonValue::Type::Array) {
        if (log) log->Error("Asset pack " + contents.name + ": " + kSkinsFile + " has no skins list");
        return;
    }
    for (std::size_t i = 0; i < skins->AsArray().size(); ++i) {
        const JsonValue& skin = skins->AsArray()[i];
        const JsonValue* id = skin.Find("id");
        std::shared_ptr<Texture2D> texture = id ? SkinTexture(skin) : nullptr;
        if (!texture || id->AsString().empty()) {
            if (log) log->Error("Asset pack " + contents.name + ": " + kSkinsFile + " skins[" + std::to_string(i) + "] is not a skin");
            continue;
        }
        texture->SetName(id->AsString());
        bundle.AddAsset(id->AsString(), texture);
    }
}

// The shared car materials: both car packs carry them, so the menu has them without the on-demand pack.
void BuildSharedCarMaterials(AssetBundle& bundle)
{
    for (int wheel = 0; wheel < PrefabLibraryContent::kWheelCount; ++wheel) {
        const std::string name = Numbered("MT_Wheel_%03d_Tint", wheel);
        bundle.AddAsset(name, RimPaint(name, wheel));
    }
    bundle.AddAsset("MT_Wheel_Skin", Surface("MT_Wheel_Skin", Color(1, 1, 1, 1), 0.6f));
    bundle.AddAsset("MT_Glass", Surface("MT_Glass", Color(0.1f, 0.12f, 0.14f, 0.5f), 0.0f));
    bundle.AddAsset("MT_Glass_Tint", Surface("MT_Glass_Tint", Color(0.02f, 0.02f, 0.03f, 0.8f), 0.0f));
    bundle.AddAsset("MT_Glass_Tint_Decals", Surface("MT_Glass_Tint_Decals", Color(0.02f, 0.02f, 0.03f, 0.8f), 0.0f));
    bundle.AddAsset("MT_Shadow_Dummy", Surface("MT_Shadow_Dummy", Color(0, 0, 0, 0.6f), 0.0f));
    bundle.AddAsset("MT_Shadow_Dummy_Neon", Surface("MT_Shadow_Dummy_Neon", Color(0.07f, 0.09f, 0.1f, 0.8f), 0.0f));
}
}  // namespace

std::string PrefabLibraryContent::MegaskinPackName(const std::string& carName)
{
    return kMegaskinPrefix + carName;
}

void PrefabLibraryContent::Complete(PrefabLibraryManager& library)
{
    for (CarItem& car : library.carLibrary.objects) {
        for (CarID id : kCarsWithMegaskins) {
            if (car.carID == id) car.megaskinBundleName = MegaskinPackName(std::string(EnumName(id).value_or("")));
        }
    }
    CarPrefabLibrary& cars = library.carLibrary;
    cars.glassMaterial = {kCarSdPack, "MT_Glass"};
    cars.glassTintMaterial = {kCarSdPack, "MT_Glass_Tint"};
    cars.glassTintDecalsMaterial = {kCarSdPack, "MT_Glass_Tint_Decals"};
    cars.shadowDummyMaterial = {kCarSdPack, "MT_Shadow_Dummy"};
    cars.shadowDummyNeonMaterial = {kCarSdPack, "MT_Shadow_Dummy_Neon"};
    library.wheelLibrary.objects.clear();
    for (int wheel = 0; wheel < kWheelCount; ++wheel) library.wheelLibrary.objects.push_back(WheelEntry(wheel));
}

void PrefabLibraryContent::BuildPack(AssetBundle& bundle, const AssetPackContents& contents)
{
    Engine* engine = GameHost::TryEngine();
    if (contents.name.starts_with(kMegaskinPrefix)) BuildMegaskins(bundle, contents, engine ? &engine->log() : nullptr);
    if (contents.name == kCarSdPack) BuildSharedCarMaterials(bundle);
    if (contents.name == kCarHdPack) {
        BuildSharedCarMaterials(bundle);
        CarLooks::AddHdTwins(bundle);
    }
}

void PrefabLibraryContent::Register(Engine& engine)
{
    for (int wheel = 0; wheel < kWheelCount; ++wheel) {
        engine.RegisterTemplate(Numbered("Wheel_%03d", wheel), [wheel](GameObject& root) { BuildWheel(root, wheel, false); });
        engine.RegisterTemplate(Numbered("Wheel_%03d_Dummy", wheel),
                                [wheel](GameObject& root) { BuildWheel(root, wheel, true); });
    }
    engine.RegisterTemplate("Caliper_Standard", BuildCaliper);
    DeliveryLoader::RegisterBundleBuilder("PrefabLibraryContent", BuildPack);
}
