/*
 * Lays out the UI and searches it for visual faults: labels wider than their rectangles, last
 * words alone on a line, siblings that overlap, and graphics outside the safe area; it also
 * measures how much of the screen is covered. Each search runs a UI pass first, because rectangles
 * and drawn font sizes are read from the finished layout. Those that take a screen size set it
 * before the pass and leave it set. Findings carry hierarchy paths, and the Describe functions
 * turn the overflow and overlap lists into text for a message.
 */
#include "LabelFit.h"

#include <sstream>

#include "platform/ui_toolkit.h"

namespace {

// Climbs to the root first and adds names on the way back, giving paths such as
// "Canvas/Panel/Title".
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
        // A wrapping label is measured within its own width, so it overflows only where wrapping
        // cannot make it fit. For the others 0 is passed and the rectangle plays no part in the
        // measuring. At a width of 100, a need of 100.4 passes and 100.6 is reported.
        const float needed = label->MeasureAt(label->drawnFontSize(), wraps ? width : 0.0f).x;
        if (needed > width + kSlack) found.push_back({PathOf(label->transform()), label->plainText(), needed, width});
    }
    return found;
}

std::vector<LabelOverflow> FindLonelyLastWords(Engine& engine, UiSystem& ui, int screenWidth, int screenHeight)
{
    ui.screen().SetSize(screenWidth, screenHeight);
    ui.RunPass();
    std::vector<LabelOverflow> found;
    for (const Text* label : engine.FindObjectsOfType<Text>()) {
        const RectTransform* rect = label->rectTransform();
        if (!label->isActiveAndEnabled() || !rect || label->horizontalOverflow() != HorizontalWrapMode::Wrap) continue;
        const std::string& plain = label->plainText();
        const std::size_t lastSpace = plain.find_last_of(' ');
        // A single word has no line to be parted from.
        if (lastSpace == std::string::npos) continue;
        const float width = rect->rect().width;
        const bool bold = label->fontStyle() == FontStyle::Bold || label->fontStyle() == FontStyle::BoldAndItalic;
        // Measures with the label's own font size, weight, spacing and width, so that only the
        // missing word can change the height.
        const auto height = [&](std::string_view text) {
            return TextMetrics::Measure(label->fonts(), text, label->drawnFontSize(), bold, label->lineSpacing(), width).y;
        };
        const float lineHeight = TextMetrics::LineHeight(label->fonts(), label->drawnFontSize(), label->lineSpacing());
        const float all = height(plain);
        // Without its last word the text takes a line less: that word was alone on the last line.
        if (all > lineHeight * 1.5f && height(std::string_view(plain).substr(0, lastSpace)) < all - lineHeight * 0.5f) {
            // The third value is the number of lines here, 2 in a text of 40 with lines of 20,
            // where FindOverflowingLabels puts a width.
            found.push_back({PathOf(label->transform()), plain, all / lineHeight, width});
        }
    }
    return found;
}

namespace {
// Whether the object is drawn: a canvas switched off hides what is on it.
bool IsDrawn(const GameObject& object)
{
    if (!object.activeInHierarchy()) return false;
    // activeInHierarchy knows nothing of a disabled Canvas component, so the parents are searched
    // for one.
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        if (const Canvas* canvas = at->gameObject().GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    }
    return true;
}

// An overlay over the whole of its parent (a dim, a lock) is meant to lie over its siblings.
bool CoversItsParent(const RectTransform& rect)
{
    return rect.anchorMin() == Vector2{0.0f, 0.0f} && rect.anchorMax() == Vector2{1.0f, 1.0f} &&
           rect.sizeDelta() == Vector2{0.0f, 0.0f};
}

// Picks what must not be overlapped: a label with text, or a visible image that takes pointer
// hits. Images that are no raycast target count as decoration, and a label counts even when it
// fills its parent.
bool IsElement(const GameObject& object)
{
    if (!IsDrawn(object)) return false;
    if (const Text* label = object.GetComponent<Text>(); label && label->isActiveAndEnabled() && !label->plainText().empty()) {
        return true;
    }
    const Image* image = object.GetComponent<Image>();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return image && image->isActiveAndEnabled() && image->raycastTarget() && image->color().a > 0.0f && rect &&
           !CoversItsParent(*rect);
}

// The object's rectangle on the screen (its corners' bounds, so a turned element counts by its outline).
Rect ScreenRect(const RectTransform& rect)
{
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Starts from a real corner rather than from zero, which would stretch the bounds to the
    // origin.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& corner : corners) {
        minX = Mathf::Min(minX, corner.x);
        maxX = Mathf::Max(maxX, corner.x);
        minY = Mathf::Min(minY, corner.y);
        maxY = Mathf::Max(maxY, corner.y);
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

float SharedArea(const Rect& a, const Rect& b)
{
    const float width = Mathf::Min(a.xMax(), b.xMax()) - Mathf::Max(a.xMin(), b.xMin());
    const float height = Mathf::Min(a.yMax(), b.yMax()) - Mathf::Max(a.yMin(), b.yMin());
    // Both sides must be positive: for rectangles apart in both directions, -2 times -3 would pass
    // for an area of 6.
    return width > 0.0f && height > 0.0f ? width * height : 0.0f;
}
}  // namespace

std::vector<ElementOverlap> FindOverlappingSiblings(Engine& engine, UiSystem& ui, int screenWidth, int screenHeight,
                                                    float tolerance)
{
    ui.screen().SetSize(screenWidth, screenHeight);
    ui.RunPass();
    std::vector<ElementOverlap> found;
    // Only direct children of one parent are compared with each other; elements under different
    // parents are not.
    for (const RectTransform* parent : engine.FindObjectsOfType<RectTransform>()) {
        if (!parent->gameObject().activeInHierarchy()) continue;
        std::vector<const RectTransform*> elements;
        const Transform& holder = parent->transform();
        for (int index = 0; index < holder.childCount(); ++index) {
            const Transform* child = holder.GetChild(index);
            const RectTransform* rect = child->gameObject().GetComponent<RectTransform>();
            if (rect && IsElement(child->gameObject())) elements.push_back(rect);
        }
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Rect a = ScreenRect(*elements[i]);
            // Starting after `i` takes each pair once and never an element with itself.
            for (std::size_t j = i + 1; j < elements.size(); ++j) {
                const Rect b = ScreenRect(*elements[j]);
                if (a == b) continue;   // alternatives in one place: the screen shows one of them at a time
                // Measured against the smaller one, a 10 by 10 button wholly under a 100 by 100
                // panel shares 1.0; against the larger it would be a mere 0.01. An element without
                // area shares nothing.
                const float smaller = Mathf::Min(a.width * a.height, b.width * b.height);
                const float shared = smaller > 0.0f ? SharedArea(a, b) / smaller : 0.0f;
                if (shared > tolerance) {
                    found.push_back({PathOf(elements[i]->transform()), PathOf(elements[j]->transform()), shared});
                }
            }
        }
    }
    return found;
}

namespace {
// Whether a canvas group over the object fades it out completely.
bool FadedOut(const GameObject& object)
{
    // The walk goes up to the scene's root, so a faded group above the object given to
    // VisibleRects hides its graphics too.
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        if (const CanvasGroup* group = at->gameObject().GetComponent<CanvasGroup>(); group && group->alpha() <= 0.0f) return true;
    }
    return false;
}

// The visible images and labels under `root`, as screen rectangles with their paths.
std::vector<std::pair<std::string, Rect>> VisibleRects(const GameObject& root)
{
    std::vector<std::pair<std::string, Rect>> rects;
    for (const Graphic* graphic : root.GetComponentsInChildren<Graphic>(false)) {
        if (!graphic->isActiveAndEnabled() || !graphic->rectTransform()) continue;
        if (!IsDrawn(graphic->gameObject()) || FadedOut(graphic->gameObject())) continue;
        const auto* label = dynamic_cast<const Text*>(graphic);
        // Labels are judged by their text alone, other graphics by their alpha, where 0.05 or less
        // counts as invisible.
        if (label ? label->plainText().empty() : graphic->color().a <= 0.05f) continue;
        rects.emplace_back(PathOf(graphic->transform()), ScreenRect(*graphic->rectTransform()));
    }
    return rects;
}
}  // namespace

// Estimates the share by sampling points in the middle of square cells. A 100 by 50 screen with
// `step` 10 is tested at x 5 to 95 and y 5 to 45, 50 points in all; 20 hits give 0.4. `step` must
// be positive, since both loops advance by it.
float CoveredShare(const GameObject& root, UiSystem& ui, int screenWidth, int screenHeight, int step)
{
    ui.screen().SetSize(screenWidth, screenHeight);
    ui.RunPass();
    const std::vector<std::pair<std::string, Rect>> rects = VisibleRects(root);
    int covered = 0, samples = 0;
    for (int y = step / 2; y < screenHeight; y += step) {
        for (int x = step / 2; x < screenWidth; x += step) {
            ++samples;
            const Vector2 point{static_cast<float>(x), static_cast<float>(y)};
            for (const auto& entry : rects) {
                if (!entry.second.Contains(point)) continue;
                ++covered;
                // One hit is enough: a point under several graphics counts once, so the share
                // cannot exceed 1.
                break;
            }
        }
    }
    return samples > 0 ? static_cast<float>(covered) / static_cast<float>(samples) : 0.0f;
}

// Works at the screen size already set, so the caller chooses size and safe area beforehand. With
// a left edge at 40, a graphic starting at 39.5 passes and one at 38 is listed.
std::vector<std::string> OutsideTheSafeArea(const GameObject& root, UiSystem& ui)
{
    ui.RunPass();
    const Rect safe = ui.screen().safeArea();
    constexpr float kSlack = 1.0f;
    std::vector<std::string> outside;
    for (const auto& [path, rect] : VisibleRects(root)) {
        if (rect.xMin() < safe.xMin() - kSlack || rect.yMin() < safe.yMin() - kSlack ||
            rect.xMax() > safe.xMax() + kSlack || rect.yMax() > safe.yMax() + kSlack) {
            outside.push_back(path);
        }
    }
    return outside;
}

std::string Describe(const std::vector<ElementOverlap>& overlaps)
{
    std::ostringstream text;
    for (const ElementOverlap& overlap : overlaps) {
        // The cast cuts the fraction off, so a share of 0.256 is shown as 25%. An empty list gives
        // an empty text.
        text << overlap.first << " over " << overlap.second << " (" << static_cast<int>(overlap.shared * 100.0f) << "%)\n";
    }
    return text.str();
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
