// Lays the runs of a rich-text label out into pieces: one piece per run per line, in the label's local
// coordinates, measured with the label's fonts (TextMetrics). The overlay draws a piece in its run's colour, weight and size, and a
// point is matched to its link through the same pieces, so what is tapped is what is drawn. An inline sprite is
// a piece of its own at its place in the text, one em of the text around it wide and a line high. A line led by a
// right-to-left script runs its words from the right, a piece per word.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/ui_text.h"

class FontLibrary;

struct TextPiece {
    std::string text;
    Rect box;                     // local coordinates of the label's rect
    float fontSize = 14.0f;
    bool bold = false;
    std::optional<Color> color;   // none: the label's colour
    std::string link;
    int sprite = -1;              // index into the text's sprites for a sprite's piece (text empty), else -1
};

struct TextLayoutStyle {
    float fontSize = 14.0f;
    bool bold = false;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = true;
    int maxVisible = -1;          // -1: every character
    const FontLibrary* fonts = nullptr;   // null: measured by proportions
};

std::vector<TextPiece> LayOutRuns(const RichText& text, const Rect& area, const TextLayoutStyle& style);
