// The look of a catalogue car, generated from its template data: a low-poly body (a hull chamfered all round,
// tapered at nose and tail, with wheel arches; a cabin with tinted glass; bumpers; head and tail lamps) and
// wheels with a tyre, a light rim with spokes and a hub. Every mesh is built at its real size with normals of
// its own, so the car is lit properly; nothing is scaled unevenly.
//
// The car's origin is on the ground between the wheels, forward is +z and right is +x. Both templates of a car
// (the garage's display car and the drivable one) take their look from here, so they look alike.
#pragma once

#include <memory>
#include <vector>

#include "content/cars/CarTemplates.h"
#include "platform/math.h"

class GameObject;
class Material;
class Mesh;
class MeshRenderer;

// The renderers of one built body, for templates that point at them.
struct CarBodyLook {
    MeshRenderer* body = nullptr;        // the painted hull and cabin; its object is named "Body"
    MeshRenderer* glass = nullptr;
    MeshRenderer* headLamps = nullptr;
    MeshRenderer* tailLamps = nullptr;
    MeshRenderer* trim = nullptr;        // bumpers, grille, wheel wells, number plate
};

class CarBodyBuilder {
public:
    static constexpr float kGroundClearance = 0.22f;   // the hull's underside above the ground, metres
    static constexpr float kTyreWidth = 0.2f;

    explicit CarBodyBuilder(const CarTemplateData& car);

    // Adds the body's objects under root.
    CarBodyLook BuildBody(GameObject& root) const;
    // Adds the tyre and rim under a visual wheel (the object the vehicle controller turns and spins), the rim
    // facing outwards: to -x for a left wheel.
    void BuildWheel(GameObject& visualWheel, bool isLeftWheel) const;

    // Where the wheel centres stand: front left, front right, rear left, rear right, at wheel-radius height.
    std::vector<Vector3> WheelPositions() const;
    // The hull's paint ("_Color" is the catalogue colour).
    const std::shared_ptr<Material>& paint() const { return paintMaterial; }

private:
    std::shared_ptr<Mesh> HullMesh() const;
    std::shared_ptr<Mesh> GlassMesh() const;
    std::shared_ptr<Mesh> LampMesh(bool front) const;
    std::shared_ptr<Mesh> TrimMesh() const;
    // Tyre, rim with spokes and hub, and the dish behind the spokes, as three submeshes.
    std::shared_ptr<Mesh> TyreMesh() const;

    CarTemplateData car;
    std::shared_ptr<Material> paintMaterial;
    mutable std::shared_ptr<Mesh> wheel;   // made on the first wheel, shared by the car's four
};
