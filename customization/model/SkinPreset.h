// A megaskin: a complete look of a car under one preset id, and its cached miniature. The miniature lives in
// memory once set or read, and on disk as "<persistent data><skinsFolder>/<ID>.png" at the rendered size; it is
// read back at half size. Only ids of letters, digits and underscores (up to 64) are written to or read from
// disk; a miniature of any other id stays in memory.
#pragma once

#include <memory>
#include <string>

#include "customization/model/ExtraElementsPreset.h"
#include "customization/model/ExtraMeshPreset.h"
#include "customization/model/GlassMaterialPreset.h"
#include "customization/model/LightProjectorPreset.h"
#include "customization/model/NeonPreset.h"
#include "customization/model/SkinColors.h"
#include "customization/model/WheelID.h"
#include "customization/model/WheelsTransformPreset.h"
#include "frame/assetpacks/BundleObject.h"

class RenderTexture;

namespace Customization {
struct SkinPreset {
    using BodyColor = SkinBodyColor;
    using WheelColor = SkinWheelColor;
    using DetailsColor = SkinDetailsColor;

    std::string ID;
    std::string name;
    BodyColor bodyColor;
    WheelID wheel = WheelID::WHEEL_000;
    WheelColor wheelColor;
    DetailsColor detailsColor;
    BundleObject extraMesh;
    ExtraMeshPreset extraMeshPreset;
    WheelsTransformPreset wheelsTransformPreset;
    GlassMaterialPreset glassMaterialPreset;
    ExtraElementsPreset extraElementsPreset;
    LightProjectorPreset lightProjectorPreset;
    NeonPreset neonPreset;
    std::string skinsFolder = "/SkinsThumbs";

    // The miniature file's path; empty when there is no data folder or the id may not name a file.
    std::string skinsPath() const;
    // Keeps the texture and writes it as a PNG at its size; a write that fails is logged and reported as a
    // non-fatal error, and the copy in memory stays.
    void SetThumbnail(std::shared_ptr<RenderTexture> texture);
    // The kept texture, else the file read at half size and kept, else none.
    std::shared_ptr<RenderTexture> thumbnail();
    void ResetThumnail();

    SkinPreset Clone() const { return *this; }

    // Ids that may become part of a file name.
    static bool IsFileSafeId(const std::string& id);

private:
    std::shared_ptr<RenderTexture> _thumb;
};

struct SkinPresetSO {
    SkinPreset skin;
    std::string name;
};
}  // namespace Customization
