/*
 * Dresses an assembled car with extra child objects: primitive boxes for the cockpit panel,
 * needles, lamps and flares, particle systems for the exhaust, and the vehicle components that
 * drive them at run time. The code here creates the pieces and hands references to those
 * components; it animates nothing itself. AddInterior builds on what earlier steps left on the
 * root, namely the status component, the interior camera and the "Interior" object, so it has to
 * run after them. AddSpecialEquipment picks equipment by car ID alone, while AddLampFlares works
 * on the separate front-lights object and needs its lights in place first.
 */
#include "content/cars/DrivableCarExtras.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/cars/CarAudio.h"
#include "content/cars/CarBodyBuilder.h"
#include "content/cars/TireEffectLooks.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/mesh_builder.h"
#include "platform/rendering.h"
#include "platform/ui_toolkit.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/input/ZAV_CarDashboard_RichText_Interior.h"
#include "vehicle/input/ZAV_InteriorReferences.h"
#include "vehicle/visuals/FlameEngineParticles.h"
#include "vehicle/visuals/FlameParticles.h"
#include "vehicle/visuals/FlareRayCast.h"
#include "vehicle/visuals/PoliceLights.h"
#include "vehicle/visuals/SafetyCarLights.h"
#include "vehicle/visuals/WarningLight.h"

namespace {
// At this scale the 500 by 160 unit canvas measures 0.5 by 0.16 m, exactly the face of the panel
// behind it. Change one and the other has to follow.
constexpr float kLabelScale = 0.001f;   // canvas units to metres on the cockpit dashboard

// An unlit shader ignores scene light, so lamps and needles keep their full colour at night. Each
// call makes a new material; callers keep the pointer when several pieces should share one.
std::shared_ptr<Material> Glow(const Color& color)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Unlit/Color"));
    material->SetColor(color);
    return material;
}

// Makes one box as a child of parent, centred on its own origin, so at is the middle of the box in
// the parent's space. The layer is copied from the parent, which keeps the piece visible to the
// same cameras.
GameObject& Piece(GameObject& parent, const std::string& name, const Vector3& at, const Vector3& size,
                  const std::shared_ptr<Material>& material)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    object.SetLayer(parent.layer());
    object.transform().SetLocalPosition(at);
    MeshBuilder box;
    // The bevel is a fifth of the shortest side, so it can't swallow a thin piece: a lamp of 0.18
    // by 0.08 by 0.2 gets 0.016, a flare 0.01 thick gets 0.002.
    box.AddBeveledBox(Vector3::zero(), size, std::min({size.x, size.y, size.z}) * 0.2f);
    object.AddComponent<MeshFilter>().SetSharedMesh(box.Build(name));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return object;
}

// Position and size are in canvas units, not metres: the fixed 160 by 60 box comes out as 16 by 6
// cm after the canvas scale. The text itself stays unset here, since the dashboard component holds
// the labels.
Text& CockpitLabel(GameObject& canvas, const std::string& name, Vector2 position, float fontSize)
{
    GameObject& object = canvas.engine().CreateGameObject(name, canvas.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({160.0f, 60.0f});
    Text& label = object.AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

// The cockpit dashboard in front of the driver's eyes: a speed text and a gear text on a small world-space
// canvas just in front of the panel, read from the driver's seat looking forward, and the rpm and speed
// needles turning about their local z. It hangs under the interior camera, so it is there with the interior
// view only.
void AddCockpitDashboard(GameObject& interior, const CarTemplateData& car)
{
    // Relative to the driver's eyes, as the parent is the interior camera: a car 4.5 m long gets
    // its panel 0.81 m ahead and 0.25 m below.
    const Vector3 at{0.0f, -0.25f, car.length * 0.18f};
    GameObject& panel = Piece(interior, "CockpitDashboard", at, {0.5f, 0.16f, 0.06f}, Glow(Color(0.05f, 0.05f, 0.06f, 1.0f)));
    GameObject& canvasObject = interior.engine().CreateGameObject("DashboardCanvas", panel.transform());
    // The driver looks along +z, so the near face of the 0.06 deep panel is at z -0.03. At -0.035
    // the canvas floats 5 mm in front of it; any closer to zero than -0.03 would bury the text in
    // the panel.
    canvasObject.transform().SetLocalPosition({0.0f, 0.0f, -0.035f});
    canvasObject.transform().SetLocalScale({kLabelScale, kLabelScale, kLabelScale});
    canvasObject.AddComponent<RectTransform>().SetSizeDelta({500.0f, 160.0f});
    canvasObject.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    auto& dashboard = panel.AddComponent<ZAV_CarDashboard_RichText_Interior>();
    dashboard.speedLabel_KM_1 = CockpitLabel(canvasObject, "Speed", {0.0f, 20.0f}, 48.0f);
    dashboard.speedUnitLabel = CockpitLabel(canvasObject, "SpeedUnit", {0.0f, -30.0f}, 20.0f);
    dashboard.gearLabel = CockpitLabel(canvasObject, "Gear", {170.0f, 0.0f}, 40.0f);
    const auto needle = Glow(Color(1.0f, 0.35f, 0.1f, 1.0f));
    // The needles hang on the panel, not on the scaled canvas, so their sizes are metres. Centred
    // at z -0.04 and 0.004 thick, they span -0.042 to -0.038 and pass in front of the canvas at
    // -0.035.
    dashboard.rpm_Needle = Piece(panel, "RpmNeedle", {0.16f, 0.0f, -0.04f}, {0.006f, 0.06f, 0.004f}, needle);
    dashboard.speed_Neddle = Piece(panel, "SpeedNeedle", {-0.16f, 0.0f, -0.04f}, {0.006f, 0.06f, 0.004f}, needle);
}

// The flag chooses only the colour and the emission rate, blue at 60 or orange at 120; it doesn't
// touch looping. With no gravity, a particle flies straight for at most about 5.0 * 0.15 = 0.75 m,
// so the flame stays short.
ParticleSystem& Flame(GameObject& root, const std::string& name, const Vector3& at, bool continuous)
{
    ParticleSystem& flame = TireEffectLooks::Debris(root.engine(), name, root.transform(),
                                                    continuous ? Color(0.3f, 0.5f, 1.0f, 0.9f) : Color(1.0f, 0.55f, 0.15f, 1.0f));
    flame.transform().SetLocalPosition(at);
    flame.transform().SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));   // out of the pipe, backwards
    flame.shape.shape = ParticleShape::Cone;
    flame.shape.angle = 8.0f;
    flame.shape.radius = 0.03f;
    flame.main.gravityModifier = 0.0f;
    flame.main.startSpeed = MinMaxCurve(3.0f, 5.0f);
    flame.main.startLifetime = MinMaxCurve(0.05f, 0.15f);
    flame.main.startSize = MinMaxCurve(0.08f, 0.16f);
    flame.emission.rateOverTime = continuous ? 60.0f : 120.0f;
    return flame;
}

// Two exhaust pipes at the tail: an idle shimmer, a burning flame at full throttle, and backfire bursts.
void AddFlames(GameObject& root, const CarTemplateData& car)
{
    // The right-hand pipe mouth, 5 cm behind the tail so that the flame doesn't start inside the
    // body. On a car 1.8 m wide x is 0.54.
    const Vector3 pipe{car.width * 0.3f, CarBodyBuilder::kGroundClearance + 0.1f, -car.length * 0.5f - 0.05f};
    GameObject& exhaust = root.engine().CreateGameObject("Exhaust", root.transform());
    FlameEngineParticles& engineFlame = exhaust.AddComponent<FlameEngineParticles>();
    engineFlame.delay = 1.0f;
    engineFlame._startSound = CarAudioClip(root.engine(), DrivableCarExtras::kFlameStartClip);
    engineFlame._combustionSound = CarAudioClip(root.engine(), DrivableCarExtras::kFlameCombustionClip);
    engineFlame._stopSound = CarAudioClip(root.engine(), DrivableCarExtras::kFlameStopClip);
    ParticleSystem& idle = Flame(root, "IdleEmitter", pipe, true);
    // Replaces the rate of 60 that Flame has just set, thinning the idle flame to a shimmer; it
    // therefore has to follow that call.
    idle.emission.rateOverTime = 10.0f;
    idle.main.playOnAwake = true;
    engineFlame._idleEmitter = idle;
    engineFlame._combustionEmitter = Flame(root, "CombustionEmitter", pipe, false);
    FlameParticles& backfire = exhaust.AddComponent<FlameParticles>();
    backfire.flameSound = CarAudioClip(root.engine(), DrivableCarExtras::kFlameBackfireClip);
    // The side multiplies x alone: -1 mirrors the pipe to the left and 1 keeps it on the right, at
    // the same height and depth.
    for (const float side : {-1.0f, 1.0f}) {
        backfire.flameParticles.emplace_back(
            Flame(root, side < 0 ? "BackfireLeft" : "BackfireRight", {side * pipe.x, pipe.y, pipe.z}, false));
    }
}

// Clearance plus 1.8 body heights plus a 5 cm gap: with a body height of 0.6 m, that is 1.13 m
// above the clearance. Both light bars use it, so they sit alike on every car.
float RoofHeight(const CarTemplateData& car) { return CarBodyBuilder::kGroundClearance + car.height + car.height * 0.8f + 0.05f; }

// A bar of red and blue lamps on the roof that flash in turn, and a beacon spinning in its middle.
void AddPoliceBar(GameObject& root, const CarTemplateData& car)
{
    GameObject& bar = root.engine().CreateGameObject("PoliceLights", root.transform());
    bar.transform().SetLocalPosition({0.0f, RoofHeight(car), -car.length * 0.06f});
    PoliceLights& lights = bar.AddComponent<PoliceLights>();
    const auto red = Glow(Color(1.0f, 0.05f, 0.05f, 1.0f)), blue = Glow(Color(0.1f, 0.25f, 1.0f, 1.0f));
    for (int i = 0; i < 4; ++i) {
        const bool isRed = i % 2 == 0;
        // Even lamps go left and odd ones right, and i / 2 is a whole-number division that moves
        // each pair outwards: x runs -0.15, 0.15, -0.35, 0.35. Lamps 0.18 wide leave 2 cm between
        // neighbours.
        const float x = (isRed ? -1.0f : 1.0f) * (0.15f + 0.2f * static_cast<float>(i / 2));
        GameObject& lamp = Piece(bar, "Lamp " + std::to_string(i), {x, 0.0f, 0.0f}, {0.18f, 0.08f, 0.2f}, isRed ? red : blue);
        // The order of the steps follows the loop, so red and blue alternate, from the inner pair
        // to the outer pair.
        lights.lightSteps.push_back(PoliceLights::LightStep{lamp.GetComponent<Renderer>(), 0.12f});
    }
    // Raised by 0.08, half a lamp plus half a beacon, so it rests on the level of the lamp tops.
    // It is longer in z than in x, which makes its turning visible.
    GameObject& beacon = Piece(bar, "WarningLight", {0.0f, 0.08f, 0.0f}, {0.08f, 0.08f, 0.2f}, Glow(Color(1.0f, 0.6f, 0.1f, 1.0f)));
    beacon.AddComponent<WarningLight>();
}

// Green and red lamps at the ends of a roof bar and a row of amber lamps between them that light in turn.
void AddSafetyBar(GameObject& root, const CarTemplateData& car)
{
    GameObject& bar = root.engine().CreateGameObject("SafetyCarLights", root.transform());
    bar.transform().SetLocalPosition({0.0f, RoofHeight(car), -car.length * 0.06f});
    SafetyCarLights& lights = bar.AddComponent<SafetyCarLights>();
    const float half = car.width * 0.38f;
    lights.greenLight = Piece(bar, "GreenLight", {-half, 0.0f, 0.0f}, {0.12f, 0.08f, 0.2f}, Glow(Color(0.1f, 1.0f, 0.2f, 1.0f)));
    lights.redLight = Piece(bar, "RedLight", {half, 0.0f, 0.0f}, {0.12f, 0.08f, 0.2f}, Glow(Color(1.0f, 0.05f, 0.05f, 1.0f)));
    const auto amber = Glow(Color(1.0f, 0.65f, 0.05f, 1.0f));
    constexpr int kChase = 5;
    for (int i = 0; i < kChase; ++i) {
        // Spreads the lamps evenly, keeping the first and last 0.15 from the end lamps' centres.
        // For a width of 1.8, half is 0.684, so x runs from -0.534 to 0.534 in steps of 0.267. The
        // cast makes the division a float one.
        const float x = -half + 0.15f + (2.0f * half - 0.3f) * static_cast<float>(i) / (kChase - 1);
        lights.secuenceLights.emplace_back(Piece(bar, "Chase " + std::to_string(i), {x, 0.0f, 0.0f}, {0.1f, 0.07f, 0.18f}, amber));
    }
    // The bar starts dark, with each lamp object switched off, so whatever shows first is what the
    // lights component switches on.
    for (const Ref<GameObject>& lamp : lights.secuenceLights) lamp->SetActive(false);
    lights.greenLight->SetActive(false);
    lights.redLight->SetActive(false);
}
}  // namespace

void DrivableCarExtras::AddInterior(GameObject& root, const CarTemplateData& car)
{
    Transform* found = root.transform().Find("Interior");
    // Reuses the object that the damage set-up made, because the driver's window hangs under it. A
    // fresh one is created only if none exists, and then there is no window to find below.
    GameObject& interior = found ? found->gameObject() : root.engine().CreateGameObject("Interior", root.transform());
    auto& status = *root.GetComponent<CarStatus_ActionPhase>();
    status.InteriorMesh = interior;
    Transform* seat = root.transform().Find("NewInteriorCamera");
    // Without an interior camera the car keeps its interior object in the status but gets no
    // dashboard and no view preparation.
    if (!seat) return;
    AddCockpitDashboard(seat->gameObject(), car);
    // The view's preparation runs while the interior camera is on, and only then.
    auto& references = seat->gameObject().AddComponent<ZAV_InteriorReferences>();
    Transform* window = interior.transform().Find("InteriorGlass");
    if (window) references.interiorCarGlass = window->gameObject();
}

void DrivableCarExtras::AddSpecialEquipment(GameObject& root, const CarTemplateData& car)
{
    // The three tests are independent, so a car listed under more than one would get each set; a
    // car that matches none is left unchanged.
    if (std::find(std::begin(kFlameCars), std::end(kFlameCars), car.carID) != std::end(kFlameCars)) AddFlames(root, car);
    if (car.carID == kPoliceCar) AddPoliceBar(root, car);
    if (car.carID == kSafetyCar) AddSafetyBar(root, car);
}

void DrivableCarExtras::AddLampFlares(GameObject& frontLights)
{
    const auto glow = std::make_shared<Material>(ShaderLibrary().Find("Unlit/Transparent"));
    glow->SetColor(Color(1.0f, 0.95f, 0.8f, 0.55f));
    // The true includes lights on inactive objects, so a rig that is switched off still gets its
    // flares. They all share the one material made above.
    for (Light* lamp : frontLights.GetComponentsInChildren<Light>(true)) {
        GameObject& flare = Piece(lamp->gameObject(), "Flare", {0.0f, 0.0f, 0.06f}, {0.45f, 0.2f, 0.01f}, glow);
        FlareRayCast& check = flare.AddComponent<FlareRayCast>();
        check.raycast_mask = LayerBit(16) | LayerBit(17) | LayerBit(18);
        check.renders.emplace_back(flare.GetComponent<Renderer>());
    }
}
