#include "LabelFit.h"

#include <sstream>

#include "platform/ui_toolkit.h"

namespace {

std::string PathOf(const Transform& transform)
{
    const std::string& name = transform.gameObject().name();
    return transform.parent() ? PathOf(*transform.parent()) + "/" + name : name;
}

// Half a unit of slack: widths that round to the rectangle's are not overflow.
constexpr float kSlack = 0.5f;

}  // namespace

std::vector<LabelOverflow> FindOverflowingLabels(Engine& engine, UiSystem& ui, int screenWidth, int screenHeight)
{
    ui.screen().SetSize(screenWidth, screenHeight);
    ui.RunPass();
    std::vector<LabelOverflow> found;
    for (const Text* label : engine.FindObjectsOfType<Text>()) {
        const RectTransform* rect = label->rectTransform();
        if (!label->isActiveAndEnabled() || !rect || label->plainText().empty()) continue;
        const float width = rect->rect().width;
        const bool wraps = label->horizontalOverflow() == HorizontalWrapMode::Wrap;
        const float needed = label->MeasureAt(label->drawnFontSize(), wraps ? width : 0.0f).x;
        if (needed > width + kSlack) found.push_back({PathOf(label->transform()), label->plainText(), needed, width});
    }
    return found;
}

std::string Describe(const std::vector<LabelOverflow>& overflows)
{
    std::ostringstream text;
    for (const LabelOverflow& overflow : overflows) {
        text << overflow.path << " \"" << overflow.text << "\" needs " << overflow.neededWidth << " of "
             << overflow.width << "\n";
    }
    return text.str();
}
