/*
 * Gives shader property names small integer ids and stores property values by id. Every name goes
 * through one locked table, so the same name yields the same id on any thread for the life of the
 * process. A sheet keeps its entries in a vector sorted by id, which all its lookups and edits
 * rely on for binary search. The typed finders sit on top of Find and convert only between closely
 * related types.
 */
#include "platform/shader_properties.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// The one process-wide name table: ids must agree between every material, block and backend.
struct NameTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    // The filler at index 0 makes the first real id 1, which leaves 0 free to mean no property.
    std::vector<std::string> names{""};
};

NameTable& Names()
{
    // Built on first use, so static initialisers in other source files can ask for ids before this
    // one's globals are set up.
    static NameTable table;
    return table;
}

}  // namespace

int PropertyToID(std::string_view name)
{
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    const std::string key(name);
    if (const auto found = table.ids.find(key); found != table.ids.end()) return found->second;
    // The id is the index the name is about to take, so it must be read before the push. With only
    // the filler present, the first name gets 1.
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(key, id);
    return id;
}

// Returns a copy, because the vector may reallocate as soon as the lock is released and another
// thread adds a name. Unknown ids give an empty string.
std::string PropertyName(int id)
{
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    if (id <= 0 || id >= static_cast<int>(table.names.size())) return {};
    return table.names[static_cast<std::size_t>(id)];
}

namespace {

auto LowerBound(std::vector<PropertySheet::Entry>& values, int id)
{
    return std::lower_bound(values.begin(), values.end(), id,
                            [](const PropertySheet::Entry& entry, int key) { return entry.id < key; });
}

}  // namespace

void PropertySheet::Set(PropertyId property, ShaderValue value)
{
    const auto at = LowerBound(values, property.id);
    if (at != values.end() && at->id == property.id) {
        at->value = std::move(value);
        return;
    }
    // Inserting at the lower bound keeps the ids in ascending order: adding 5 to 2, 4, 9 puts it
    // before 9.
    values.insert(at, Entry{property.id, std::move(value)});
}

// The pointer leads into the vector, so an insertion or removal on this sheet can invalidate it.
const ShaderValue* PropertySheet::Find(PropertyId property) const
{
    const auto at = std::lower_bound(values.begin(), values.end(), property.id,
                                     [](const Entry& entry, int key) { return entry.id < key; });
    if (at == values.end() || at->id != property.id) return nullptr;
    return &at->value;
}

bool PropertySheet::Remove(PropertyId property)
{
    const auto at = LowerBound(values, property.id);
    if (at == values.end() || at->id != property.id) return false;
    values.erase(at);
    return true;
}

// Where both sheets hold a property, the other one's value wins; properties found only here stay.
void PropertySheet::Overlay(const PropertySheet& other)
{
    for (const Entry& entry : other.values) Set(entry.id, entry.value);
}

std::optional<float> PropertySheet::FindFloat(PropertyId property) const
{
    const ShaderValue* value = Find(property);
    if (!value) return std::nullopt;
    if (const float* f = std::get_if<float>(value)) return *f;
    if (const int* i = std::get_if<int>(value)) return static_cast<float>(*i);
    return std::nullopt;
}

std::optional<int> PropertySheet::FindInt(PropertyId property) const
{
    const ShaderValue* value = Find(property);
    if (!value) return std::nullopt;
    if (const int* i = std::get_if<int>(value)) return *i;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    if (const float* f = std::get_if<float>(value)) return Mathf::RoundHalfToEven(*f);
    return std::nullopt;
}

std::optional<Color> PropertySheet::FindColor(PropertyId property) const
{
    const ShaderValue* value = Find(property);
    if (!value) return std::nullopt;
    if (const Color* c = std::get_if<Color>(value)) return *c;
    // Colours and vectors stand in for each other, component by component and without any
    // colour-space change.
    if (const Vector4* v = std::get_if<Vector4>(value)) return Color{v->x, v->y, v->z, v->w};
    return std::nullopt;
}

std::optional<Vector4> PropertySheet::FindVector(PropertyId property) const
{
    const ShaderValue* value = Find(property);
    if (!value) return std::nullopt;
    if (const Vector4* v = std::get_if<Vector4>(value)) return *v;
    if (const Color* c = std::get_if<Color>(value)) return Vector4{c->r, c->g, c->b, c->a};
    return std::nullopt;
}

std::optional<Matrix4x4> PropertySheet::FindMatrix(PropertyId property) const
{
    const ShaderValue* value = Find(property);
    if (!value) return std::nullopt;
    if (const Matrix4x4* m = std::get_if<Matrix4x4>(value)) return *m;
    return std::nullopt;
}

// An empty optional means no texture entry, while an optional holding null means the entry exists
// without a texture. Callers need to tell the two apart.
std::optional<std::shared_ptr<Texture>> PropertySheet::FindTexture(PropertyId property) const
{
    const ShaderValue* value = Find(property);
    if (!value) return std::nullopt;
    if (const auto* t = std::get_if<std::shared_ptr<Texture>>(value)) return *t;
    return std::nullopt;
}
