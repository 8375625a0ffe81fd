// A renderer's textures by detail level: each list names the textures of the shared material that belong to a
// level label. Applying a level drops the textures of lists above it and loads those at or below it from the
// named resources.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class Material;

class TextureLoader : public Component {
public:
    struct TexReference {
        std::string Field;   // the material's texture property
        std::string Path;    // the texture's asset path, with its extension
    };
    struct LODList {
        int LOD = 0;
        std::vector<TexReference> TextureList;
    };

    static void UpdateLOD(int newLOD);
    static int CurrentLOD() { return currentLOD; }
    // The resource name of an asset path: without the extension, and after the last "Resources/" folder when the
    // path runs through one. Empty when nothing is left.
    static std::string CleanResourcePath(const std::string& path);

    std::vector<LODList> LODTextureList;
    std::shared_ptr<Material> _myMaterialRef;
    int _CurrentLOD = 0;

    static inline std::vector<Ref<TextureLoader>> _TextureLoaderList;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Apply(int newLOD);

    static inline int currentLOD = 0;
};
