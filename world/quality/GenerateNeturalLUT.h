// Makes the neutral (identity) colour table: dim blue slices of dim x dim side by side, red across each slice,
// row g holding green 1 - g / (dim - 1). When its scene starts it writes the table as "<dim * dim>ll.png" into
// the app data folder; a failed write is a breadcrumb and the texture stays usable.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"

class Texture2D;

class GenerateNeturalLUT : public Component {
public:
    // A dim * dim by dim RGB24 texture without mipmaps; null for a dim below 2.
    static std::shared_ptr<Texture2D> CreateIdentityLut(int dim);
    // Writes the table beside the others in the folder; the error, empty on success.
    static std::string WriteIdentityLut(const Texture2D& table, const std::string& folder);

    int dims = 32;
    std::shared_ptr<Texture2D> tex2D;

protected:
    void Start() override;
};
