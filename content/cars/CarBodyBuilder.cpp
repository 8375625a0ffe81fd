#include "content/cars/CarBodyBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "vehicle/car/CarWheelRefs.h"

namespace {

constexpr float kWheelTrackInset = 0.12f;      // wheel centres: the tyres stand 4 cm out of the body
constexpr float kWheelbaseShare = 0.32f;       // wheel centres at ± this share of the length
constexpr float kArchGap = 0.05f;              // between tyre and arch, metres
constexpr int kLatheSegments = 20;

struct Knot {
    float u;       // along the car: -1 tail .. 1 nose
    float value;
};

// Straight lines between knots given in rising u.
float Along(std::span<const Knot> knots, float u)
{
    if (u <= knots.front().u) return knots.front().value;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (u <= knots[i].u) {
            const float t = (u - knots[i - 1].u) / (knots[i].u - knots[i - 1].u);
            return Mathf::Lerp(knots[i - 1].value, knots[i].value, t);
        }
    }
    return knots.back().value;
}

std::shared_ptr<Material> Surface(const std::string& name, Color color, float glossiness, float metallic,
                                  Color emission = Color::black())
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetName(name);
    material->SetColor(color);
    material->SetFloat("_Glossiness", glossiness);
    material->SetFloat("_Metallic", metallic);
    material->SetColor("_EmissionColor", emission);
    return material;
}

MeshRenderer& AddRenderer(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                          std::vector<std::shared_ptr<Material>> materials)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    object.SetLayer(parent.layer());
    object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterials(std::move(materials));
    return renderer;
}

// The body's shape, in metres, from the template's sizes. The hull stands at least a hand above the wheel
// arches, so a car with big wheels and a low body keeps its tyres under the wings.
struct Shape {
    float length, width, clearance, hullHeight, cabinHeight, wheelRadius;

    explicit Shape(const CarTemplateData& car)
        : length(car.length),
          width(car.width),
          clearance(CarBodyBuilder::kGroundClearance),
          hullHeight(std::max(car.height, 2.0f * car.wheelRadius + kArchGap + 0.14f - CarBodyBuilder::kGroundClearance)),
          cabinHeight(car.height * 0.8f),
          wheelRadius(car.wheelRadius)
    {
    }
    float belt() const { return clearance + hullHeight; }
    float halfLength() const { return length * 0.5f; }
    float halfWidth() const { return width * 0.5f; }
    float wheelZ() const { return length * kWheelbaseShare; }
};

// The hull's outline along the car: roof line of the hull (bonnet, belt, boot), underside and half width.
float HullTop(const Shape& s, float u)
{
    const Knot knots[] = {{-1.0f, 0.74f}, {-0.97f, 0.9f}, {-0.9f, 1.0f}, {0.36f, 1.0f},
                          {0.62f, 0.93f}, {0.9f, 0.82f}, {0.97f, 0.72f}, {1.0f, 0.6f}};
    return s.clearance + s.hullHeight * Along(knots, u);
}

float HullBottom(const Shape& s, float u)
{
    const Knot knots[] = {{-1.0f, 0.3f}, {-0.94f, 0.05f}, {-0.85f, 0.0f}, {0.85f, 0.0f}, {0.95f, 0.05f}, {1.0f, 0.32f}};
    float bottom = s.clearance + s.hullHeight * Along(knots, u);
    const float z = u * s.halfLength();
    const float arch = s.wheelRadius + kArchGap;
    for (float wheel : {-s.wheelZ(), s.wheelZ()}) {
        const float dz = z - wheel;
        if (std::abs(dz) < arch) bottom = std::max(bottom, s.wheelRadius + std::sqrt(arch * arch - dz * dz));
    }
    return bottom;
}

float HullHalfWidth(const Shape& s, float u)
{
    const Knot knots[] = {{-1.0f, 0.88f}, {-0.9f, 0.97f}, {-0.7f, 1.0f}, {0.65f, 1.0f}, {0.9f, 0.95f}, {1.0f, 0.84f}};
    return s.halfWidth() * Along(knots, u);
}

// Stations along the car: evenly spread, and closer together over the wheel arches so they read round.
std::vector<float> HullStations(const Shape& s)
{
    std::vector<float> u;
    constexpr int kEven = 28;
    for (int i = 0; i <= kEven; ++i) u.push_back(-1.0f + 2.0f * static_cast<float>(i) / kEven);
    for (float u0 : {-0.97f, -0.94f, -0.9f, 0.9f, 0.95f, 0.97f}) u.push_back(u0);
    const float arch = s.wheelRadius + kArchGap;
    for (float wheel : {-s.wheelZ(), s.wheelZ()}) {
        for (int step = 0; step <= 12; ++step) {
            const float angle = Mathf::kPI * static_cast<float>(step) / 12.0f;
            u.push_back((wheel - arch * std::cos(angle)) / s.halfLength());
        }
    }
    std::sort(u.begin(), u.end());
    std::vector<float> kept;
    for (float value : u) {
        if (kept.empty() || value - kept.back() > 0.004f) kept.push_back(value);
    }
    return kept;
}

// A cross-section at height range bottom..top: flat underside, chamfered lower edges, upright sides and a
// sloping shoulder into the top, listed round the car.
std::vector<Vector3> HullRing(const Shape& s, float u)
{
    const float z = u * s.halfLength();
    const float w = HullHalfWidth(s, u);
    const float t = HullTop(s, u);
    const float b = std::min(HullBottom(s, u), t - 0.04f);
    const float d = t - b;
    const float shoulder = std::min(0.16f * s.hullHeight, 0.45f * d);
    const float chamfer = std::min(0.06f, 0.3f * d);
    return {{-0.9f * w, b, z}, {0.9f * w, b, z},          {w, b + chamfer, z},          {w, t - shoulder, z},
            {0.86f * w, t, z}, {-0.86f * w, t, z},        {-w, t - shoulder, z},        {-w, b + chamfer, z}};
}

// The cabin's outline seen from above at one height: a rectangle with its corners cut (the pillars).
std::vector<Vector3> CabinRing(float y, float rearZ, float frontZ, float halfWidth, float corner)
{
    const float w = halfWidth, k = corner;
    return {{w - k, y, frontZ}, {w, y, frontZ - k},   {w, y, rearZ + k},   {w - k, y, rearZ},
            {-w + k, y, rearZ}, {-w, y, rearZ + k},  {-w, y, frontZ - k}, {-w + k, y, frontZ}};
}

struct Cabin {
    std::vector<Vector3> base, shoulder, roof;
};

Cabin CabinRings(const Shape& s)
{
    const float hl = s.halfLength();
    const float y0 = s.belt() - 0.01f;   // sunk a little into the hull
    const float y1 = s.belt() + s.cabinHeight - 0.05f;
    const float y2 = s.belt() + s.cabinHeight;
    const float baseHalf = s.halfWidth() * 0.9f;
    const float roofHalf = s.halfWidth() * 0.74f;
    Cabin cabin;
    cabin.base = CabinRing(y0, -0.64f * hl, 0.36f * hl, baseHalf, 0.1f);
    cabin.shoulder = CabinRing(y1, -0.47f * hl, 0.04f * hl, roofHalf, 0.08f);
    cabin.roof = CabinRing(y2, -0.45f * hl, 0.02f * hl, roofHalf - 0.05f, 0.06f);
    return cabin;
}

Vector3 Bilinear(const Vector3 quad[4], float s, float t)
{
    const Vector3 low = Vector3::Lerp(quad[0], quad[1], s);
    const Vector3 high = Vector3::Lerp(quad[3], quad[2], s);
    return Vector3::Lerp(low, high, t);
}

// A pane inset on a cabin face (corners: base start, base end, top end, top start), a few millimetres proud
// of it, from s0 to s1 along the face and t0 to t1 up it.
void AddPane(MeshBuilder& mesh, const Vector3 face[4], float s0, float s1, float t0, float t1, const Vector3& outward)
{
    const Vector3 normal = Vector3::Cross(face[1] - face[0], face[3] - face[0]).normalized();
    const Vector3 n = Vector3::Dot(normal, outward) < 0.0f ? -normal : normal;
    const Vector3 lift = n * 0.004f;
    const Vector3 corners[4] = {Bilinear(face, s0, t0) + lift, Bilinear(face, s1, t0) + lift,
                                Bilinear(face, s1, t1) + lift, Bilinear(face, s0, t1) + lift};
    mesh.AddPolygon(corners, n);
}

}  // namespace

CarBodyBuilder::CarBodyBuilder(const CarTemplateData& carData)
    : car(carData), paintMaterial(Surface("Paint " + carData.templateName, carData.paint, 0.82f, 0.15f))
{
}

std::vector<Vector3> CarBodyBuilder::WheelPositions() const
{
    const float x = (car.width - kWheelTrackInset) * 0.5f;
    const float z = car.length * kWheelbaseShare;
    const float y = car.wheelRadius;
    return {{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}};
}

std::shared_ptr<Mesh> CarBodyBuilder::HullMesh() const
{
    const Shape s(car);
    MeshBuilder mesh;
    std::vector<std::vector<Vector3>> rings;
    for (float u : HullStations(s)) rings.push_back(HullRing(s, u));
    mesh.AddLoft(rings, true, true);
    const Cabin cabin = CabinRings(s);
    mesh.AddLoft({cabin.base, cabin.shoulder, cabin.roof}, true, true);
    // Door mirrors at the foot of the front pillars, on a stalk from the door.
    const float mirrorZ = 0.36f * s.halfLength() - 0.14f;
    for (float side : {-1.0f, 1.0f}) {
        mesh.AddBeveledBox({side * (s.halfWidth() * 0.93f), s.belt() + 0.04f, mirrorZ}, {0.16f, 0.03f, 0.05f}, 0.01f);
        mesh.AddBeveledBox({side * (s.halfWidth() + 0.02f), s.belt() + 0.09f, mirrorZ}, {0.1f, 0.08f, 0.1f}, 0.02f);
    }
    return mesh.Build(car.templateName + " Body");
}

std::shared_ptr<Mesh> CarBodyBuilder::GlassMesh() const
{
    const Shape s(car);
    const Cabin cabin = CabinRings(s);
    MeshBuilder mesh;
    const Vector3 centre(0.0f, s.belt() + s.cabinHeight * 0.5f, -0.2f * s.halfLength());
    // Ring segments 1 (right), 3 (rear), 5 (left) and 7 (front) are the windows; the cut corners are pillars.
    for (int segment : {1, 3, 5, 7}) {
        const std::size_t a = static_cast<std::size_t>(segment), b = (a + 1) % cabin.base.size();
        const Vector3 face[4] = {cabin.base[a], cabin.base[b], cabin.shoulder[b], cabin.shoulder[a]};
        const Vector3 outward = (face[0] + face[2]) * 0.5f - centre;
        const bool side = segment == 1 || segment == 5;
        if (side) {
            // Front and rear side windows with the middle pillar between them.
            AddPane(mesh, face, 0.03f, 0.47f, 0.12f, 0.9f, outward);
            AddPane(mesh, face, 0.53f, 0.95f, 0.12f, 0.9f, outward);
        } else {
            AddPane(mesh, face, 0.02f, 0.98f, 0.08f, 0.93f, outward);
        }
    }
    return mesh.Build(car.templateName + " Glass");
}

std::shared_ptr<Mesh> CarBodyBuilder::LampMesh(bool front) const
{
    const Shape s(car);
    const float u = front ? 1.0f : -1.0f;
    const float face = u * s.halfLength();
    const float top = HullTop(s, u);
    const float halfWidth = HullHalfWidth(s, u);
    MeshBuilder mesh;
    const Vector3 size = front ? Vector3(0.26f * s.width, 0.08f, 0.08f) : Vector3(0.22f * s.width, 0.07f, 0.06f);
    const float y = top - (front ? 0.07f : 0.1f);
    const float x = halfWidth - size.x * 0.5f - 0.04f;
    for (float side : {-1.0f, 1.0f}) {
        mesh.AddBeveledBox({side * x, y, face - u * (size.z * 0.5f - 0.015f)}, size, 0.02f);
    }
    return mesh.Build(car.templateName + (front ? " Head Lamps" : " Tail Lamps"));
}

std::shared_ptr<Mesh> CarBodyBuilder::TrimMesh() const
{
    const Shape s(car);
    MeshBuilder mesh;
    const float hl = s.halfLength();
    for (float u : {-1.0f, 1.0f}) {
        const float bottom = s.clearance + 0.02f;
        const float height = 0.24f * s.hullHeight;
        const Vector3 bumper(0.9f * s.width, height, 0.16f);
        mesh.AddBeveledBox({0.0f, bottom + height * 0.5f, u * (hl - 0.03f)}, bumper, 0.05f);
    }
    // The grille between the head lamps.
    const float noseTop = HullTop(s, 1.0f);
    mesh.AddBeveledBox({0.0f, noseTop - 0.11f, hl - 0.02f}, {0.3f * s.width, 0.09f, 0.06f}, 0.015f);
    // Dark wheel wells: a block inside the hull between the wheels, seen through the arches.
    const float wellHalf = s.halfWidth() - CarBodyBuilder::kTyreWidth - 0.03f;
    const float wellLength = 2.0f * (s.wheelZ() + s.wheelRadius + kArchGap);
    mesh.AddBeveledBox({0.0f, s.clearance + 0.5f * (2.0f * s.wheelRadius + kArchGap - s.clearance), 0.0f},
                       {2.0f * wellHalf, 2.0f * s.wheelRadius + kArchGap - s.clearance, wellLength}, 0.0f);
    mesh.SetSubMesh(1);
    // The number plate on the boot, above the rear bumper.
    const float plateY = s.clearance + 0.24f * s.hullHeight + 0.09f;
    mesh.AddBeveledBox({0.0f, plateY, -hl + 0.005f}, {0.44f, 0.1f, 0.02f}, 0.005f);
    return mesh.Build(car.templateName + " Trim");
}

std::shared_ptr<Mesh> CarBodyBuilder::TyreMesh() const
{
    const float r = car.wheelRadius, w = kTyreWidth * 0.5f;
    // Inside wall outwards, the tread, the outside wall inwards, then the bore back: a closed ring.
    const Vector2 tyreProfile[] = {{0.62f * r, -w}, {0.9f * r, -w},  {r, -0.72f * w}, {r, 0.72f * w},
                                   {0.9f * r, w},   {0.62f * r, w}, {0.62f * r, -w}};
    MeshBuilder mesh;
    mesh.AddLathe(Vector3::zero(), Vector3::right(), tyreProfile, kLatheSegments);
    mesh.SetSubMesh(1);
    // The rim: barrel, lip, the slope into the dish, the hub.
    const float lip = w - 0.012f, dish = w - 0.045f, hub = 0.16f * r;
    const Vector2 rimProfile[] = {{0.64f * r, -w + 0.02f}, {0.64f * r, lip}, {0.55f * r, lip}, {0.5f * r, dish}};
    mesh.AddLathe(Vector3::zero(), Vector3::right(), rimProfile, kLatheSegments);
    const Vector2 hubProfile[] = {{hub, dish}, {hub, w - 0.01f}, {0.0f, w - 0.01f}};
    mesh.AddLathe(Vector3::zero(), Vector3::right(), hubProfile, kLatheSegments);
    for (int spoke = 0; spoke < 5; ++spoke) {
        const Quaternion turn = Quaternion::AngleAxis(72.0f * static_cast<float>(spoke), Vector3::right());
        const float reach = 0.5f * r - hub;
        const Vector3 centre = turn * Vector3(dish + 0.012f, hub + reach * 0.5f, 0.0f);
        mesh.AddBeveledBox(centre, {0.024f, reach + 0.02f, 0.09f * r + 0.03f}, 0.008f, turn);
    }
    mesh.SetSubMesh(2);
    const Vector2 dishProfile[] = {{0.5f * r, dish}, {hub, dish}};
    mesh.AddLathe(Vector3::zero(), Vector3::right(), dishProfile, kLatheSegments);
    return mesh.Build(car.templateName + " Wheel");
}

CarBodyLook CarBodyBuilder::BuildBody(GameObject& root) const
{
    CarBodyLook look;
    look.body = &AddRenderer(root, "Body", HullMesh(), {paintMaterial});
    const auto glass = Surface("Glass", Color(0.05f, 0.07f, 0.09f, 1.0f), 0.96f, 0.1f);
    look.glass = &AddRenderer(root, "Glass", GlassMesh(), {glass});
    const auto head = Surface("Head Lamp", Color(1.0f, 1.0f, 0.95f, 1.0f), 0.9f, 0.0f, Color(0.85f, 0.85f, 0.78f, 1.0f));
    look.headLamps = &AddRenderer(root, "HeadLamps", LampMesh(true), {head});
    const auto tail = Surface("Tail Lamp", Color(0.55f, 0.02f, 0.02f, 1.0f), 0.9f, 0.0f, Color(0.7f, 0.03f, 0.02f, 1.0f));
    look.tailLamps = &AddRenderer(root, "TailLamps", LampMesh(false), {tail});
    const auto plastic = Surface("Trim", Color(0.07f, 0.07f, 0.08f, 1.0f), 0.5f, 0.0f);
    const auto plate = Surface("Number Plate", Color(0.9f, 0.9f, 0.86f, 1.0f), 0.4f, 0.0f);
    look.trim = &AddRenderer(root, "Trim", TrimMesh(), {plastic, plate});
    return look;
}

void CarBodyBuilder::BuildWheel(GameObject& visualWheel, bool isLeftWheel) const
{
    if (!wheel) wheel = TyreMesh();
    const auto rubber = Surface("Tyre", Color(0.06f, 0.06f, 0.06f, 1.0f), 0.35f, 0.0f);
    const auto alloy = Surface("Rim", Color(0.78f, 0.79f, 0.8f, 1.0f), 0.85f, 0.9f);
    const auto dish = Surface("Rim Dish", Color(0.16f, 0.16f, 0.17f, 1.0f), 0.5f, 0.3f);
    // The factory wheel is a wheel model like those of the wheel library, so a chosen wheel replaces it.
    GameObject& model = visualWheel.engine().CreateGameObject("WheelModel", visualWheel.transform());
    model.SetLayer(visualWheel.layer());
    MeshRenderer& renderer = AddRenderer(model, "WheelMesh", wheel, {rubber, alloy, dish});
    // The mesh's rim faces +x; a left wheel turns it round to face outwards.
    if (isLeftWheel) renderer.transform().SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    model.AddComponent<CarWheelRefs>().wheelRenderers.emplace_back(renderer);
}
