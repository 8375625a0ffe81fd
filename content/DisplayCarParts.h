// What a garage display car carries beyond the shared car template: its display physics with the wheels, and
// the blob-shadow plane that settles on the garage floor under it.
#pragma once

#include "content/CarTemplates.h"

class GameObject;

namespace DisplayCarParts {
void Add(GameObject& root, const CarTemplateData& car);
}   // namespace DisplayCarParts
