/*
 * Start records where each layer's objects stand, and Update places them at that point plus the
 * filtered tilt, so the offset never accumulates in the positions. Objects added to a layer after
 * Start have no recorded place and are not moved.
 */
#include "ui/widgets/Parallax.h"

#include "platform/engine.h"
#include "platform/input.h"

void Parallax::Start()
{
    for (Layer& layer : layers) {
        layer.positions.clear();
        for (const Ref<GameObject>& object : layer.transforms) {
            layer.positions.push_back(object ? object->transform().position() : Vector3{});
        }
    }
}

void Parallax::Update()
{
    const float s = Mathf::Clamp01(smooth);
    const Input* device = Input::Of(engine());
    const Vector3 a = device ? device->acceleration() : Vector3{};
    input.x += (a.x - input.x) * s;
    input.z += (a.z - input.z) * s;
    // With smooth 0.5, offset 0.1 and no vertical acceleration, y runs 0.1, 0.15, 0.175 and
    // settles at 0.2.
    input.y = verticalOffset + input.y + (a.y - input.y) * s;
    for (const Layer& layer : layers) {
        for (std::size_t i = 0; i < layer.transforms.size() && i < layer.positions.size(); ++i) {
            if (!layer.transforms[i]) continue;
            layer.transforms[i]->transform().SetPosition(
                layer.positions[i] + Vector3{input.x * layer.amountX, input.y * layer.amountY, 0.0f});
        }
    }
}
