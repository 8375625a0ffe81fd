/*
 * Keeps named sprites in the order they were added and finds one by position or by name, giving
 * null when there is none.
 */
#include "platform/sprite_asset.h"

#include <algorithm>

void SpriteAsset::Add(std::string spriteName, std::shared_ptr<Sprite> sprite)
{
    entries.push_back({std::move(spriteName), std::move(sprite)});
    MarkChanged();
}

const Sprite* SpriteAsset::Find(int index) const
{
    if (index < 0 || index >= count()) return nullptr;
    return entries[static_cast<std::size_t>(index)].sprite.get();
}

const Sprite* SpriteAsset::Find(std::string_view spriteName) const
{
    return Share(spriteName).get();
}

std::shared_ptr<Sprite> SpriteAsset::Share(std::string_view spriteName) const
{
    // Add keeps duplicates, so the earliest entry of a name wins.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [spriteName](const Entry& entry) { return entry.name == spriteName; });
    // The caller shares ownership of what it gets.
    return found == entries.end() ? nullptr : found->sprite;
}
