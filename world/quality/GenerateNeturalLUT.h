// Makes the neutral (identity) colour table: dim blue slices of dim x dim side by side, red across each slice,
// row g holding green 1 - g / (dim - 1).
#pragma once

#include <memory>

class Texture2D;

class GenerateNeturalLUT {
public:
    // A dim * dim by dim RGB24 texture without mipmaps; null for a dim below 2.
    static std::shared_ptr<Texture2D> CreateIdentityLut(int dim);

    int dims = 32;
    std::shared_ptr<Texture2D> tex2D;
};
