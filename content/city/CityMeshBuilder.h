// Static city meshes gathered per block or street: every shape carries its own vertex colour, so one
// material draws all the plain surfaces of a mesh; facades go to their own submesh with texture coordinates
// of one window bay by one floor per texture tile; lamp heads go to the glowing submesh. The panes of the windows
// lit at night are a mesh of their own, shown by night only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/mesh_builder.h"

class Mesh;
struct CityBuilding;

class CityMeshBuilder {
public:
    enum Slot { kPlain = 0, kFacade = 1, kGlow = 2 };
    static constexpr float kWindowBay = 3.0f;   // metres of facade per window column
    // About this share of a building's windows are lit at night.
    static constexpr float kLitShare = 0.3f;

    void Paint(const Color& colour) { current = colour; }
    // A flat rectangle facing up at height y.
    void Flat(float x0, float x1, float z0, float z1, float y);
    void Polygon(std::span<const Vector3> corners, const Vector3& normal);
    // A box without its bottom face (nothing sees it from below); with a bevel, a chamfered box.
    void Box(const Vector3& centre, const Vector3& size, float bevel = 0.0f);
    // The four upright sides round a rectangle, from bottom to top, facing outwards.
    void KerbSides(float x0, float x1, float z0, float z1, float bottom, float top);
    void Lathe(const Vector3& centre, std::span<const Vector2> profile, int segments);
    // Four facades with rows of windows, a flat roof and a low parapet round it.
    void Building(const CityBuilding& building);
    void Glow(const Vector3& centre, const Vector3& size);
    // The panes of the building's windows that are lit at night, just in front of its facades.
    void LitWindows(const CityBuilding& building);

    bool empty() const { return shape.vertexCount() == 0; }
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    void Use(Slot slot);
    // Shapes into the current slot.
    void AddFace(std::span<const Vector3> corners, const Vector3& normal);
    void AddFlat(float x0, float x1, float z0, float z1, float y);
    void AddSides(float x0, float x1, float z0, float z1, float bottom, float top);
    void AddBox(const Vector3& centre, const Vector3& size);
    // The lit panes of one facade: along runs from the facade's first corner over `bays` bays of `bay` metres.
    void LitPanes(const Vector3& corner, const Vector3& along, const Vector3& outwards, int bays, float bay,
                  float base, int floors, unsigned seed);
    // Colours (and the facade mark) for the vertices added since the last call.
    void Fill();

    // How one building's facades lay their texture tiles: from its base corner, a whole number of bays per wall.
    struct FacadeMap {
        Vector3 origin;
        float bayX = kWindowBay;
        float bayZ = kWindowBay;
        float floor = 1.0f;
    };

    MeshBuilder shape;
    std::vector<Color> colours;
    std::vector<int> facadeOf;   // per vertex: its building's map, -1 off the facades
    std::vector<FacadeMap> maps;
    Color current = Color::white();
    Slot slot = kPlain;
};
