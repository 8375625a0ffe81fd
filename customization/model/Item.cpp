/*
 * Hashes the preset id lazily; a hash equal to -1 is recomputed on every read.
 */
#include "customization/model/Item.h"

#include "platform/hash.h"

namespace Customization {
int Item::Hash() const
{
    if (_hash == -1) _hash = static_cast<int>(StableHash32(PresetID()));
    return _hash;
}
}  // namespace Customization
