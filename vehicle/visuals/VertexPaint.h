// Paints one colour into every vertex of a mesh (its own copy), the first below it or the one on its object.
#pragma once

#include <memory>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/mesh.h"

class VertexPaint : public Component {
public:
    Color color = Color::white();
    bool paintChild = true;
    std::shared_ptr<Mesh> mesh;

    // Paints with color; the argument is not used.
    void RuntimePaint(Color paintColor);

protected:
    void Start() override;
};
