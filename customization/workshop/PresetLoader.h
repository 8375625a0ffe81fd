// Reads one kind of a car's saved look and applies a preset of that kind, for tools that step through looks.
// The loaders are a family: the body paint, the wheel model, the wheel paint (read only) and the skin (neither
// read nor applied: a tool shows skins through the skin scene).
#pragma once

#include <string>

class CarStatus;

namespace Customization {
class CarInventoryItem;
class PresetDatabase;

class PresetLoader {
public:
    virtual ~PresetLoader() = default;
    // The car record's id of the kind, else the id of the kind's default item; empty when there is neither.
    virtual std::string GetSavedItemID(const CarInventoryItem& carSheet, const CarStatus& car) const = 0;
    virtual void ApplyPreset(const std::string& presetID, CarStatus& car, const PresetDatabase& presetDatabase) const = 0;
};

class BodyColorLoader : public PresetLoader {
public:
    std::string GetSavedItemID(const CarInventoryItem& carSheet, const CarStatus& car) const override;
    void ApplyPreset(const std::string& presetID, CarStatus& car, const PresetDatabase& presetDatabase) const override;
};

class WheelLoader : public PresetLoader {
public:
    std::string GetSavedItemID(const CarInventoryItem& carSheet, const CarStatus& car) const override;
    void ApplyPreset(const std::string& presetID, CarStatus& car, const PresetDatabase& presetDatabase) const override;
};

class WheelColorLoader : public PresetLoader {
public:
    std::string GetSavedItemID(const CarInventoryItem& carSheet, const CarStatus& car) const override;
    void ApplyPreset(const std::string&, CarStatus&, const PresetDatabase&) const override {}
};

class SkinLoader : public PresetLoader {
public:
    std::string GetSavedItemID(const CarInventoryItem&, const CarStatus&) const override { return {}; }
    void ApplyPreset(const std::string&, CarStatus&, const PresetDatabase&) const override {}
};
}  // namespace Customization
