// Lays the screens built in an engine out at a screen size and lists every label whose text, as drawn, is wider
// than its rectangle (best fit and wrapping applied as the label has them). Labels of inactive objects and empty
// labels are not laid out and not listed.
#pragma once

#include <string>
#include <vector>

class Engine;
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
