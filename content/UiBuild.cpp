/*
 * Creates the canvas object that code-built pages hang from, and a stretched child that holds them
 * inside the safe area.
 */
#include "content/UiBuild.h"

#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/widgets/IphoneSafeArea.h"

namespace {
const Vector2 kReferenceResolution{1920.0f, 1080.0f};
}  // namespace

SceneUiRoot BuildSceneUiRoot(Engine& engine, const std::string& name, UiScaling scaling)
{
    GameObject& root = engine.CreateGameObject(name);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    // ConstantPixels adds no scaler at all.
    if (scaling == UiScaling::WithScreenSize) {
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = kReferenceResolution;
    }
    GraphicRaycaster& raycaster = root.AddComponent<GraphicRaycaster>();
    // The references point at components owned by the root object, so they are valid only while it
    // exists.
    return {root, canvas, raycaster};
}

Transform& AddSafeArea(Engine& engine, Transform& root)
{
    // Stretched must come first: it adds the rectangle the safe area component sits on.
    GameObject& safeArea = engine.CreateGameObject("SafeArea", root);
    Stretched(safeArea);
    safeArea.AddComponent<IphoneSafeArea>();
    return safeArea.transform();
}
