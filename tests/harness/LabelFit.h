// Lays the screens built in an engine out at a screen size and lists every label whose text, as drawn, is wider
// than its rectangle (best fit and wrapping applied as the label has them), and every pair of sibling elements
// that lie on top of each other. Labels of inactive objects and empty labels are not laid out and not listed.
#pragma once

#include <string>
#include <vector>

class Engine;
class GameObject;
class UiSystem;

struct LabelOverflow {
    std::string path;     // the label's object path from its root, "Root/Panel/Title"
    std::string text;     // as shown, markup removed
    float neededWidth = 0.0f;
    float width = 0.0f;   // of its rectangle, in the label's units
};

std::vector<LabelOverflow> FindOverflowingLabels(Engine& engine, UiSystem& ui, int screenWidth, int screenHeight);
// One line per label: "<path> \"<text>\" needs <n> of <width>".
std::string Describe(const std::vector<LabelOverflow>& overflows);

// Labels that wrap onto several lines and leave their last word alone on the last line (as drawn, at that screen
// size); `neededWidth` is the wrapped height in lines, `width` the rectangle's width.
std::vector<LabelOverflow> FindLonelyLastWords(Engine& engine, UiSystem& ui, int screenWidth, int screenHeight);

struct ElementOverlap {
    std::string first;    // the two siblings' object paths
    std::string second;
    float shared = 0.0f;  // the share of the smaller one's area the other covers, 0..1
};

// Siblings that are elements (an active object with a visible image that takes taps, or a label with text) and
// cover more than `tolerance` of the smaller one's area between them. Decoration (images that take no taps)
// may lie over anything.
std::vector<ElementOverlap> FindOverlappingSiblings(Engine& engine, UiSystem& ui, int screenWidth, int screenHeight,
                                                    float tolerance = 0.1f);
// The share of the screen, 0..1, that the visible images and labels under `root` cover once laid out at that
// size (sampled on a grid of `step` pixels).
float CoveredShare(const GameObject& root, UiSystem& ui, int screenWidth, int screenHeight, int step = 8);
// The objects under `root` with a visible image or label that reach outside the screen's safe area.
std::vector<std::string> OutsideTheSafeArea(const GameObject& root, UiSystem& ui);

// One line per pair: "<first> over <second> (<n>%)".
std::string Describe(const std::vector<ElementOverlap>& overlaps);
