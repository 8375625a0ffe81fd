#include "world/quality/GenerateNeturalLUT.h"

#include "platform/texture.h"

std::shared_ptr<Texture2D> GenerateNeturalLUT::CreateIdentityLut(int dim)
{
    if (dim < 2) return nullptr;
    const int width = dim * dim;
    auto texture = std::make_shared<Texture2D>(width, dim, TextureFormat::RGB24, false);
    texture->SetName(std::to_string(width) + "ll");
    const float last = static_cast<float>(dim - 1);
    for (int g = 0; g < dim; ++g) {
        for (int b = 0; b < dim; ++b) {
            for (int r = 0; r < dim; ++r) {
                texture->SetPixel(r + b * dim, g, Color(r / last, 1.0f - g / last, b / last, 1.0f));
            }
        }
    }
    texture->Apply();
    return texture;
}
