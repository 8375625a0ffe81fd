/*
 * Expands the small tables at the top into two data assets and makes the cars' base materials.
 * BuildCarInventory lists the ids each car can be given, and BuildPresetDatabase holds the presets
 * behind the paint, rim, megaskin, caliper, tint, smoke and neon ids; both read the same tables,
 * which keeps those ids in step. CarMaterial makes a material on first request and shares it from
 * then on, and AddHdTwins copies these shared materials into an asset bundle. Register hands out
 * the two builders and CarMaterial as functions and builds nothing itself.
 */
#include "content/cars/CarLooks.h"

#include <map>
#include <string>

#include "content/cars/CarTemplates.h"
#include "customization/apply/CarLookLibrary.h"
#include "customization/apply/Customizator.h"
#include "customization/apply/ManagerCustomization.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "frame/assetpacks/AssetBundle.h"
#include "platform/material.h"
#include "platform/rendering.h"

using namespace Customization;

namespace {
struct Paint {
    // Written to both the inventory and the database, and three of these ids are also the
    // successors in the retired list of BuildCarInventory, so a renamed paint has to be renamed
    // there too.
    const char* id;
    const char* name;
    PaintFinish finish;
    Color color;
    // Goes only into the inventory, next to the id; BodyPaint does not read it.
    int tier;
};

const Paint kPaints[] = {
    {"paint_solid_white", "Solid white", PaintFinish::solid, {0.92f, 0.92f, 0.9f, 1.0f}, 0},
    {"paint_solid_black", "Solid black", PaintFinish::solid, {0.05f, 0.05f, 0.06f, 1.0f}, 1},
    {"paint_solid_red", "Solid red", PaintFinish::solid, {0.72f, 0.05f, 0.05f, 1.0f}, 1},
    {"paint_metallic_blue", "Metallic blue", PaintFinish::metallic, {0.08f, 0.22f, 0.7f, 1.0f}, 2},
    {"paint_metallic_orange", "Metallic orange", PaintFinish::metallic, {0.95f, 0.42f, 0.05f, 1.0f}, 2},
    {"paint_matte_green", "Matte green", PaintFinish::matte, {0.2f, 0.42f, 0.18f, 1.0f}, 2},
    {"paint_matte_grey", "Matte grey", PaintFinish::matte, {0.4f, 0.42f, 0.44f, 1.0f}, 2},
};

// One row shape for rims, calipers, window tints, tyre smoke and neon. Their builders differ in
// what they take from it: tints also use the alpha by itself, and neon also uses the tier.
struct Tinted {
    const char* id;
    const char* name;
    Color color;
    int tier;
};

const Tinted kRims[] = {{"rim_silver", "Silver", {0.78f, 0.79f, 0.8f, 1.0f}, 0},
                        {"rim_black", "Black", {0.07f, 0.07f, 0.08f, 1.0f}, 1},
                        {"rim_gunmetal", "Gunmetal", {0.3f, 0.32f, 0.34f, 1.0f}, 1},
                        {"rim_gold", "Gold", {0.83f, 0.66f, 0.22f, 1.0f}, 2}};
const Tinted kCalipers[] = {{"caliper_grey", "Grey", {0.35f, 0.35f, 0.37f, 1.0f}, 0},
                            {"caliper_red", "Red", {0.8f, 0.06f, 0.05f, 1.0f}, 1},
                            {"caliper_yellow", "Yellow", {0.95f, 0.8f, 0.1f, 1.0f}, 1},
                            {"caliper_blue", "Blue", {0.1f, 0.3f, 0.85f, 1.0f}, 1}};
const Tinted kTints[] = {{"tint_clear", "Clear", {0.1273585f, 0.1698113f, 0.166526f, 0.3607843f}, 0},
                         {"tint_smoke", "Smoke", {0.06f, 0.07f, 0.08f, 0.6f}, 1},
                         {"tint_dark", "Dark", {0.02f, 0.02f, 0.03f, 0.85f}, 2}};
const Tinted kSmokes[] = {{"smoke_white", "White", {0.9f, 0.9f, 0.9f, 1.0f}, 0},
                          {"smoke_red", "Red", {0.9f, 0.2f, 0.2f, 1.0f}, 1},
                          {"smoke_blue", "Blue", {0.25f, 0.4f, 0.95f, 1.0f}, 1}};
// Tier 0 doubles as the switch for "no kit": BuildPresetDatabase turns the kit on only for tiers
// above 0, so a neon added here with tier 0 would be stored unlit.
const Tinted kNeons[] = {{"neon_none", "None", {0.0f, 0.0f, 0.0f, 1.0f}, 0},
                         {"neon_blue", "Blue", {0.1f, 0.45f, 1.0f, 1.0f}, 2},
                         {"neon_pink", "Pink", {1.0f, 0.2f, 0.75f, 1.0f}, 2},
                         {"neon_green", "Green", {0.2f, 1.0f, 0.35f, 1.0f}, 2}};
const WheelID kWheels[] = {WheelID::WHEEL_000, WheelID::WHEEL_005, WheelID::WHEEL_010, WheelID::WHEEL_015, WheelID::WHEEL_020};
constexpr const char* kNoExtraMesh = "extra_none";

// The megaskins by car: "Car_<nnn>_Skin_<kk>". The store sells those of car_006 and after; the first car of the
// garage has two of its own.
const std::map<CarID, std::vector<int>> kSkinsByCar = {
    {CarID::car_001, {4, 5}},    {CarID::car_006, {4, 5, 6}}, {CarID::car_009, {4, 5, 6}}, {CarID::car_011, {4, 5, 6}},
    {CarID::car_014, {5, 6}},    {CarID::car_015, {4, 5}},    {CarID::car_018, {4, 5, 6}}, {CarID::car_021, {4, 6}},
    {CarID::car_026, {6}},
};

// Pads by hand to three digits for the car and two for the skin: car 1 with skin 4 gives
// "Car_001_Skin_04", car 14 with skin 5 gives "Car_014_Skin_05". The widths hold only for cars
// below 100 and skins below 10. Inventory and database both take the id from here, so they match.
std::string SkinId(CarID car, int skin)
{
    const int number = static_cast<int>(car);
    return "Car_0" + std::string(number < 10 ? "0" : "") + std::to_string(number) + "_Skin_0" + std::to_string(skin);
}

ThumbnailPreset Thumb(Color main, Color second)
{
    return {main, second, Color::white()};
}

// Leaves colorB unset and raises generateColorB instead, so the table needs only one colour per
// paint. The finish picks the highlights: shininess is 8 for matte, 40 for solid and 80 for
// metallic.
CarMaterialPreset BodyPaint(const Paint& paint)
{
    CarMaterialPreset preset;
    preset.ID = paint.id;
    preset.name = paint.name;
    preset.paintFinish = paint.finish;
    preset.colorA = paint.color;
    preset.generateColorB = true;
    preset.colorLerp = 0.35f;
    preset.ambientIntensity = 1.0f;
    preset.shininess = paint.finish == PaintFinish::matte ? 8.0f : paint.finish == PaintFinish::metallic ? 80.0f : 40.0f;
    preset.specIntensity = paint.finish == PaintFinish::matte ? 0.1f : paint.finish == PaintFinish::metallic ? 0.9f : 0.5f;
    preset.fresnelSurface = 0.3f;
    preset.fresnelIntensity = paint.finish == PaintFinish::matte ? 0.5f : 2.0f;
    preset.metallicAmount = paint.finish == PaintFinish::metallic ? 0.6f : 0.0f;
    preset.metallicIntensity = paint.finish == PaintFinish::metallic ? 1.0f : 0.0f;
    preset.thumbnail = Thumb(paint.color, Color(0.2f, 0.2f, 0.2f, 1.0f));
    return preset;
}

WheelMaterialPreset RimPaint(const Tinted& rim)
{
    WheelMaterialPreset preset;
    preset.ID = rim.id;
    preset.name = rim.name;
    preset.tintR = preset.tintG = preset.tintB = rim.color;
    preset.shininess = 60.0f;
    preset.specIntensity = 0.8f;
    preset.thumbnail = Thumb(rim.color, Color(0.1f, 0.1f, 0.1f, 1.0f));
    return preset;
}

// A megaskin of its own colours: two tones round the colour wheel, the car's sixth skin with a neon kit.
SkinPreset Megaskin(CarID car, int skin, int index)
{
    // One of 19 evenly spaced hues, so index 5 gives 5 / 19, about 0.26.
    const float hue = static_cast<float>(index % 19) / 19.0f;
    SkinPreset preset;
    preset.ID = SkinId(car, skin);
    preset.name = preset.ID;
    preset.bodyColor.ID = preset.ID + "_body";
    preset.bodyColor.name = preset.ID;
    preset.bodyColor.colorA = Color::HSVToRGB(hue, 0.8f, 0.85f);
    // The second tone sits half a turn away and is much darker. The subtraction keeps the hue
    // within 0 to 1: 0.26 becomes 0.76, while 0.74 becomes 0.24 and not 1.24.
    preset.bodyColor.colorB = Color::HSVToRGB(hue + 0.5f > 1.0f ? hue - 0.5f : hue + 0.5f, 0.7f, 0.25f);
    preset.bodyColor.colorLerp = 0.5f;
    preset.bodyColor.paintFinish = PaintFinish::metallic;
    preset.bodyColor.shininess = 70.0f;
    preset.bodyColor.specIntensity = 0.8f;
    preset.bodyColor.metallicAmount = 0.5f;
    // The remainder keeps the wheel number within 0 to 26: car 26 with skin 6 gives 32 % 27 = 5.
    preset.wheel = static_cast<WheelID>((static_cast<int>(car) + skin) % 27);
    preset.wheelColor.tintR = preset.wheelColor.tintG = preset.wheelColor.tintB = Color(0.1f, 0.1f, 0.11f, 1.0f);
    preset.neonPreset.applyNeonKit = skin == 6;
    preset.neonPreset.neonTintColor = preset.bodyColor.colorA;
    return preset;
}

std::shared_ptr<Material> NamedSurface(const std::string& name, Color color, float glossiness, float metallic)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetName(name);
    material->SetColor(color);
    material->SetFloat("_Glossiness", glossiness);
    material->SetFloat("_Metallic", metallic);
    return material;
}

// An id that has no template falls back to "Car", so the caller can still form a material name.
std::string TemplateName(CarID car)
{
    for (const CarTemplateData& data : AllCarTemplates()) {
        if (data.carID == car) return data.templateName;
    }
    return "Car";
}

// The library's car materials, made once per car and kind.
std::shared_ptr<Material> CarMaterial(CarID car, CarMaterialKind kind)
{
    // Holds the materials until the program ends. Callers with the same car and kind get the same
    // object, so a change made through one pointer shows for all of them.
    static std::map<std::pair<CarID, CarMaterialKind>, std::shared_ptr<Material>> made;
    // Leaves before the map is touched, so this kind gets no empty slot. Callers have to expect
    // null for it.
    if (kind == CarMaterialKind::ExtraBody) return nullptr;
    // A reference to the map's own slot, which the lookup creates empty if it is new. Assigning to
    // it in the switch is what stores the material for the next call.
    std::shared_ptr<Material>& material = made[{car, kind}];
    if (material) return material;
    const std::string base = "MTL_" + TemplateName(car);
    switch (kind) {
    case CarMaterialKind::Standard: material = NamedSurface(base + "_Body", Color::white(), 0.82f, 0.15f); break;
    case CarMaterialKind::Skin: material = NamedSurface(base + "_Skin", Color::white(), 0.85f, 0.2f); break;
    case CarMaterialKind::Details: material = NamedSurface(base + "_Details", Color(0.07f, 0.07f, 0.08f, 1.0f), 0.5f, 0.0f); break;
    case CarMaterialKind::ExtraBody: break;
    }
    return material;
}

}  // namespace

namespace CarLooks {
CarInventory BuildCarInventory()
{
    CarInventory inventory;
    for (const CarTemplateData& car : AllCarTemplates()) {
        CarInventoryItem entry(car.carID);
        for (const Paint& paint : kPaints) entry.bodyModule.savedItems.emplace_back(paint.id, paint.tier);
        // The position in kWheels sets the tier: the first wheel gets 0, and integer division
        // gives 1 to the second and third and 2 to the fourth and fifth.
        for (std::size_t i = 0; i < std::size(kWheels); ++i) entry.wheelModule.savedItems.emplace_back(kWheels[i], i == 0 ? 0 : 1 + static_cast<int>(i) / 3);
        for (const Tinted& rim : kRims) entry.wheelColorModule.savedItems.emplace_back(rim.id, rim.tier);
        entry.skinModule.savedItems.emplace_back(ManagerCustomization::CUSTOM_SKIN_ID, 0);
        // Skins are the only part that differs between cars. A car without a row in kSkinsByCar
        // keeps just the custom skin added above.
        if (const auto skins = kSkinsByCar.find(car.carID); skins != kSkinsByCar.end()) {
            for (int skin : skins->second) entry.skinModule.savedItems.emplace_back(SkinId(car.carID, skin), 3);
        }
        entry.extraMeshModule.savedItems.emplace_back(kNoExtraMesh, 0);
        for (const Tinted& c : kCalipers) entry.caliperModule.savedItems.emplace_back(c.id, c.tier);
        for (const Tinted& t : kTints) entry.glassWindowTintModule.savedItems.emplace_back(t.id, t.tier);
        for (const Tinted& s : kSmokes) entry.tireSmokeModule.savedItems.emplace_back(s.id, s.tier);
        for (const Tinted& n : kNeons) entry.neonModule.savedItems.emplace_back(n.id, n.tier);
        inventory.carCustomizationItems.push_back(std::move(entry));
    }
    CarMaterialPresetConversionMap map;
    const std::pair<const char*, const char*> retired[] = {
        {"paint_white", "paint_solid_white"}, {"paint_red", "paint_solid_red"}, {"paint_blue", "paint_metallic_blue"}};
    for (const auto& [oldId, successor] : retired) {
        // Only the body colour's id is filled in, so this stands as a pointer to the successor and
        // not as a full preset; the colours themselves are in the database.
        CarMaterialPresetSO next;
        next.bodyColor.ID = successor;
        map.carMaterialPresetMapList.push_back({oldId, {next}});
    }
    inventory.carMaterialPresetConversionMap = map;
    return inventory;
}

PresetDatabase BuildPresetDatabase()
{
    PresetDatabase db;
    ColorsFile& file = db.colorsFile;
    for (const Paint& paint : kPaints) file.bodyColorsSO.push_back({BodyPaint(paint), paint.id});
    for (const Tinted& rim : kRims) file.wheelColorsSO.push_back({RimPaint(rim), rim.id});
    // This livery goes in ahead of the megaskins. It is in the database only: BuildCarInventory
    // lists it for no car.
    SkinPreset testCar;
    testCar.ID = "Car_001_TC";
    testCar.name = "Test car livery";
    testCar.bodyColor.ID = "Car_001_TC_body";
    testCar.bodyColor.name = testCar.name;
    testCar.bodyColor.colorA = Color(1.0f, 0.42f, 0.05f, 1.0f);
    testCar.bodyColor.colorB = Color(0.08f, 0.08f, 0.1f, 1.0f);
    testCar.bodyColor.colorLerp = 0.5f;
    file.skinsSO.push_back({testCar, testCar.ID});
    // Runs on across all cars in the map's CarID order and picks each megaskin's hue. Adding a
    // skin to an early car therefore recolours the ones after it.
    int index = 0;
    for (const auto& [car, skins] : kSkinsByCar) {
        for (int skin : skins) {
            SkinPreset megaskin = Megaskin(car, skin, index++);
            // Copied before the move below: braced values are evaluated from left to right, so
            // megaskin.ID could already be emptied by the time it was read.
            const std::string id = megaskin.ID;
            file.skinsSO.push_back({std::move(megaskin), id});
        }
    }
    ExtraMeshPreset noParts;
    noParts.ID = kNoExtraMesh;
    noParts.name = "No add-ons";
    file.extraMeshes.push_back({noParts, kNoExtraMesh});
    for (const Tinted& c : kCalipers) file.calipersSO.push_back({{c.id, c.name, c.color, Thumb(c.color, Color::black())}, c.id});
    // The alpha is passed twice, once inside the colour and once as a value of its own, so a
    // tint's strength is set by the fourth number of its row in kTints.
    for (const Tinted& t : kTints) file.glassWindowTintsSO.push_back({{t.id, t.name, t.color, t.color.a, Thumb(t.color, Color::white())}, t.id});
    for (const Tinted& s : kSmokes) {
        TireSmokePreset smoke;
        smoke.ID = s.id;
        smoke.name = s.name;
        smoke.smokeColor = s.color;
        smoke.thumbnail = Thumb(s.color, Color(0.5f, 0.5f, 0.5f, 1.0f));
        file.tireSmokesSO.push_back({smoke, s.id});
    }
    for (const Tinted& n : kNeons) {
        NeonPreset neon;
        neon.ID = n.id;
        neon.name = n.name;
        neon.applyNeonKit = n.tier > 0;
        neon.neonTintColor = n.color;
        neon.neonTintExposure = neon.applyNeonKit ? 1.5f : 0.0f;
        neon.thumbnail = Thumb(n.color, Color::black());
        file.neonPresetsSO.push_back({neon, n.id});
    }
    return db;
}

// Adds three twins per template. It fetches the originals through CarMaterial, which makes any
// that do not exist yet, so it does not depend on the looks having been used before.
void AddHdTwins(AssetBundle& carHdAssets)
{
    auto twinOf = [&carHdAssets](const std::shared_ptr<Material>& low) {
        // A copy, so that the new name and gloss leave the shared original as it is.
        auto twin = std::make_shared<Material>(*low);
        // The name comes from Customizator's own function, and the asset is stored under that same
        // name, so the naming rule lives in one place.
        twin->SetName(Customizator::HdTwinName(low->name()));
        twin->SetFloat("_Glossiness", 0.9f);
        carHdAssets.AddAsset(twin->name(), twin);
    };
    for (const CarTemplateData& car : AllCarTemplates()) {
        // ExtraBody has to stay out of this list: CarMaterial returns null for it, and twinOf
        // dereferences what it is given.
        for (CarMaterialKind kind : {CarMaterialKind::Standard, CarMaterialKind::Skin, CarMaterialKind::Details}) twinOf(CarMaterial(car.carID, kind));
    }
}

void Register(Engine&)
{
    CarInventory::RegisterResource(BuildCarInventory);
    PresetDatabase::RegisterResource(BuildPresetDatabase);
    CarLookLibrary::hooks.carMaterial = CarMaterial;
}
}  // namespace CarLooks
