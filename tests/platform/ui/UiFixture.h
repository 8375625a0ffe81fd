// A headless engine with the UI system on a 1920 x 1080 screen, and builders for canvases and widgets.
#pragma once

#include <string>

#include "EngineHarness.h"
#include "HeadlessDevices.h"
#include "platform/ui_toolkit.h"

struct UiFixture {
    EngineHarness harness;
    UiSystem* ui = nullptr;

    UiFixture() { ui = &InstallHeadlessUi(harness.engine()); }

    Engine& engine() { return harness.engine(); }
    UiInputSource& input() { return ui->events().input(); }

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject& object = engine().CreateGameObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        object.AddComponent<GraphicRaycaster>();
        ui->RunPass();
        return object;
    }

    // A child rectangle with fixed size at a position from its parent's centre.
    RectTransform& MakeRect(const std::string& name, GameObject& parent, Vector2 position = {},
                            Vector2 size = {100.0f, 100.0f})
    {
        GameObject& object = engine().CreateGameObject(name, parent.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    Image& MakeImage(const std::string& name, GameObject& parent, Vector2 position = {},
                     Vector2 size = {100.0f, 100.0f})
    {
        return MakeRect(name, parent, position, size).gameObject().AddComponent<Image>();
    }

    // The top-most hit's object name at a screen point, or "" for none.
    std::string TopAt(Vector2 screenPoint)
    {
        const std::vector<RaycastResult> hits = ui->events().RaycastAll(screenPoint);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    }

    void Click(Vector2 screenPoint)
    {
        input().Click(screenPoint);
        harness.frames(1);
    }
};

// The screen centre: where a canvas child at anchored position (0, 0) sits.
inline constexpr Vector2 kCentre{960.0f, 540.0f};
