// platform/shader_properties.h: named shader values as materials, property blocks and the global table hold
// them. A property name maps to a stable int for the whole process (PropertyToID); either form may be passed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"

class Texture;

// The same id for the same name, for the life of the process; names are case-sensitive.
int PropertyToID(std::string_view name);
// The name an id was made from; empty for an id never handed out.
std::string PropertyName(int id);

// A property named by text or by id.
struct PropertyId {
    int id = 0;
    PropertyId(int propertyId) : id(propertyId) {}
    PropertyId(std::string_view name) : id(PropertyToID(name)) {}
    PropertyId(const char* name) : id(PropertyToID(name)) {}
    PropertyId(const std::string& name) : id(PropertyToID(name)) {}
};

using ShaderValue = std::variant<float, int, Color, Vector4, Matrix4x4, std::shared_ptr<Texture>>;

// A small ordered table of values by property id. Numbers convert: an int reads as a float and back (rounded
// half to even), a colour reads as a vector and back.
class PropertySheet {
public:
    struct Entry {
        int id;
        ShaderValue value;
    };

    void Set(PropertyId property, ShaderValue value);
    bool Has(PropertyId property) const { return Find(property) != nullptr; }
    const ShaderValue* Find(PropertyId property) const;
    bool Remove(PropertyId property);
    void Clear() { values.clear(); }
    bool empty() const { return values.empty(); }
    // Writes every entry of other over this one.
    void Overlay(const PropertySheet& other);
    const std::vector<Entry>& entries() const { return values; }

    std::optional<float> FindFloat(PropertyId property) const;
    std::optional<int> FindInt(PropertyId property) const;
    std::optional<Color> FindColor(PropertyId property) const;
    std::optional<Vector4> FindVector(PropertyId property) const;
    std::optional<Matrix4x4> FindMatrix(PropertyId property) const;
    // Present and empty (std::nullopt means absent; a null pointer means set to none).
    std::optional<std::shared_ptr<Texture>> FindTexture(PropertyId property) const;

private:
    std::vector<Entry> values;   // sorted by id
};
