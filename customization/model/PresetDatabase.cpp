#include "customization/model/PresetDatabase.h"

#include <algorithm>

namespace Customization {
namespace {
SkinPreset TestCarSkin()
{
    SkinPreset skin;
    skin.ID = "Car_001_TC";
    skin.name = "Test car livery";
    skin.bodyColor.ID = "Car_001_TC_body";
    skin.bodyColor.name = skin.name;
    skin.bodyColor.colorA = Color(1.0f, 0.42f, 0.05f, 1.0f);
    skin.bodyColor.colorB = Color(0.08f, 0.08f, 0.1f, 1.0f);
    return skin;
}
}  // namespace

const std::vector<SkinPreset>& PresetDatabase::Skins()
{
    static const std::vector<SkinPreset> skins{TestCarSkin()};
    return skins;
}

const SkinPreset* PresetDatabase::GetSkinByID(const std::string& id)
{
    const std::vector<SkinPreset>& skins = Skins();
    const auto found = std::find_if(skins.begin(), skins.end(), [&](const SkinPreset& skin) { return skin.ID == id; });
    return found == skins.end() ? nullptr : &*found;
}
}  // namespace Customization
