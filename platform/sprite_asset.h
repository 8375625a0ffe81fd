// platform/sprite_asset.h: a named set of sprites that rich text draws inline (<sprite="SpriteAtlas" index=6>).
// Content registers each set in the resource table under its name; a tag finds its sprite there by index (the
// order the sprites were added in) or by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset.h"
#include "platform/sprite.h"

class SpriteAsset final : public Asset {
public:
    explicit SpriteAsset(std::string name) : Asset(std::move(name)) {}

    // Appends a sprite; its index is the number of sprites added before it.
    void Add(std::string spriteName, std::shared_ptr<Sprite> sprite);
    // Null for an index out of range or a name not in the set (the first of a name given twice).
    const Sprite* Find(int index) const;
    const Sprite* Find(std::string_view spriteName) const;
    // The sprite of a name, for an image to hold; null when the set has none of it.
    std::shared_ptr<Sprite> Share(std::string_view spriteName) const;
    int count() const { return static_cast<int>(entries.size()); }

private:
    struct Entry {
        std::string name;
        std::shared_ptr<Sprite> sprite;
    };
    std::vector<Entry> entries;
};
