/*
 * Assembles the cursor on one object: a stretched rect with its own canvas, a disc image as child,
 * and the MenuPadController that is given references to them.
 */
#include "content/ui/GamepadCursor.h"

#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_graphics.h"
#include "vehicle/input/MenuPadController.h"

namespace GamepadCursor {
void Build(GameObject& object)
{
    RectTransform& area = Stretched(object);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    GameObject& image = object.engine().CreateGameObject("GamepadCursorImage", object.transform());
    RectTransform& cursorRect = Anchored(image, {0.5f, 0.5f}, {0.0f, 0.0f}, {36.0f, 36.0f});
    Image& face = UiTheme::Face(image.AddComponent<Image>(), UiShape::Disc);
    face.SetColor(UiTheme::kCursor);
    face.SetRaycastTarget(false);
    image.SetActive(false);
    // The controller comes last because its fields need the finished canvas, area and image. The
    // image is handed over inactive.
    auto& pad = object.AddComponent<MenuPadController>();
    pad.cursorTransform = cursorRect;
    pad.cursorRender = image;
    pad.canvas = canvas;
    pad.canvasRectTrasnform = area;
}
}   // namespace GamepadCursor
