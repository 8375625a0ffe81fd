// Lays the runs of a rich-text label out into pieces: one piece per run per line, in the label's local
// coordinates, measured with TextMetrics. The overlay draws a piece in its run's colour, weight and size, and a
// point is matched to its link through the same pieces, so what is tapped is what is drawn.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/ui_text.h"

struct TextPiece {
    std::string text;
    Rect box;                     // local coordinates of the label's rect
    float fontSize = 14.0f;
    bool bold = false;
    std::optional<Color> color;   // none: the label's colour
    std::string link;
};

struct TextLayoutStyle {
    float fontSize = 14.0f;
    bool bold = false;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = true;
    int maxVisible = -1;          // -1: every character
};

std::vector<TextPiece> LayOutRuns(const RichText& text, const Rect& area, const TextLayoutStyle& style);
