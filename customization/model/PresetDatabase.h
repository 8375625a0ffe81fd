// Every look of the game by preset id: body paints, wheel paints, skins, extra meshes, calipers, window tints,
// tire smokes and neons. One data asset, built on first use by the resource builder registered under
// "PresetDatabase_Enviro" (content supplies it); without one the database is empty. The first use in the first
// run after an app upgrade deletes every skin miniature file. Lookups are linear and return the holding entry.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "customization/model/CaliperPreset.h"
#include "customization/model/CarMaterialPreset.h"
#include "customization/model/ExtraMeshPreset.h"
#include "customization/model/GlassWindowTintPreset.h"
#include "customization/model/NeonPreset.h"
#include "customization/model/SkinPreset.h"
#include "customization/model/TireSmokePreset.h"
#include "customization/model/WheelMaterialPreset.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"

class RenderTexture;

namespace Customization {
struct ColorsFile {
    std::vector<CarMaterialPresetSO> bodyColorsSO;
    std::vector<WheelMaterialPresetSO> wheelColorsSO;
    std::vector<SkinPresetSO> skinsSO;
    std::vector<ExtraMeshPresetSO> extraMeshes;
    std::vector<CaliperPresetSO> calipersSO;
    std::vector<GlassWindowTintPresetSO> glassWindowTintsSO;
    std::vector<TireSmokePresetSO> tireSmokesSO;
    std::vector<NeonPresetSO> neonPresetsSO;
};

class PresetDatabase {
public:
    static constexpr const char* kResourceName = "PresetDatabase_Enviro";
    using Builder = std::function<PresetDatabase()>;

    static PresetDatabase& presetDatabase();
    static void RegisterResource(Builder newBuilder);
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(PresetDatabase);

    const CarMaterialPresetSO* GetBodyColorByID(const std::string& id) const;
    const WheelMaterialPresetSO* GetWheelColorByID(const std::string& id) const;
    const SkinPresetSO* GetSkinByID(const std::string& id) const;
    SkinPresetSO* GetSkinByID(const std::string& id);
    const ExtraMeshPresetSO* GetExtraMeshByID(const std::string& id) const;
    const CaliperPresetSO* GetCaliperByID(const std::string& id) const;
    const GlassWindowTintPresetSO* GetGlassWindowTintByID(const std::string& id) const;
    const TireSmokePresetSO* GetTireSmokeByID(const std::string& id) const;
    const NeonPresetSO* GetNeonByID(const std::string& id) const;

    // All ids of a kind in database order; an empty id reads "NO_ID_<position>".
    std::vector<std::string> GetBodyColorIDs() const;
    std::vector<std::string> GetWheelColorIDs() const;
    std::vector<std::string> GetSkinIDs() const;
    // The car's ids of a kind from the car inventory, in stored order.
    std::vector<std::string> GetBodyColorIDs(CarID car) const;
    std::vector<std::string> GetSkinIDs(CarID car) const;
    std::vector<std::string> GetCaliperIDs(CarID car) const;
    std::vector<std::string> GetGlassWindowTintIDs(CarID car) const;
    std::vector<std::string> GetTireSmokeIDs(CarID car) const;
    std::vector<std::string> GetNeonIDs(CarID car) const;
    // Record names in database order; an empty name reads "Unnamed_<position>".
    std::vector<std::string> GetBodyColorNames() const;
    std::vector<std::string> GetWheelColorNames() const;
    std::vector<std::string> GetSkinNames() const;
    std::vector<std::string> GetExtraMeshNames() const;
    std::vector<std::string> GetCaliperNames() const;
    std::vector<std::string> GetGlassWindowTintNames() const;
    std::vector<std::string> GetTireSmokeNames() const;
    std::vector<std::string> GetNeonNames() const;
    std::vector<WheelMaterialPresetSO> GetAllWheelColors() const;

    // The records of the ids, in id order; ids without an entry are skipped.
    std::vector<const WheelMaterialPreset*> GetWheelColors(const std::vector<std::string>& ids) const;
    std::vector<const SkinPreset*> GetSkinPresets(const std::vector<std::string>& ids) const;
    std::vector<const CaliperPreset*> GetCaliperPresets(const std::vector<std::string>& ids) const;
    std::vector<const GlassWindowTintPreset*> GetWindowPresets(const std::vector<std::string>& ids) const;
    std::vector<const TireSmokePreset*> GetTireSmokePresets(const std::vector<std::string>& ids) const;
    std::vector<const NeonPreset*> GetNeonPresets(const std::vector<std::string>& ids) const;
    // Body paints by finish: solid, metallic and matte always present; a paint of another finish is left out.
    std::map<PaintFinish, std::vector<const CarMaterialPreset*>> GetPresetsByPaintFinish(
        const std::vector<std::string>& ids) const;

    // Gives the miniature to the last skin with that id; nothing when no skin has it.
    void SetSkinThumbnail(const std::string& skinID, std::shared_ptr<RenderTexture> texture);
    std::shared_ptr<RenderTexture> GetSkinThumbnail(const std::string& skinID);

    ColorsFile colorsFile;

private:
    void ResetSkinThumbnails();

    static inline Builder builder;
    static inline std::unique_ptr<PresetDatabase> _presetDatabase;
};
}  // namespace Customization
