/*
 * Builds a colour table that maps each colour to itself and saves it as a PNG. Start keeps the
 * texture in tex2D before it looks for a file system, so the table exists even where nothing can
 * be written.
 */
#include "world/quality/GenerateNeturalLUT.h"

#include "frame/GameHost.h"
#include "platform/crash_reporter.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/texture.h"

std::shared_ptr<Texture2D> GenerateNeturalLUT::CreateIdentityLut(int dim)
{
    // A dim of 1 would make the divisor last zero.
    if (dim < 2) return nullptr;
    const int width = dim * dim;
    auto texture = std::make_shared<Texture2D>(width, dim, TextureFormat::RGB24, false);
    texture->SetName(std::to_string(width) + "ll");
    const float last = static_cast<float>(dim - 1);
    for (int g = 0; g < dim; ++g) {
        for (int b = 0; b < dim; ++b) {
            for (int r = 0; r < dim; ++r) {
                // Blue picks the slice and red the column in it. For dim 32, r = 31, b = 1 and g =
                // 0 land on x = 63, y = 0 with colour (1, 1, 1/31).
                texture->SetPixel(r + b * dim, g, Color(r / last, 1.0f - g / last, b / last, 1.0f));
            }
        }
    }
    texture->Apply();
    return texture;
}

std::string GenerateNeturalLUT::WriteIdentityLut(const Texture2D& table, const std::string& folder)
{
    const FileResult made = Files::CreateDirectory(folder);
    if (!made) return made.error;
    const std::vector<Color32> pixels = table.GetPixels32();
    return WritePng(folder + "/" + table.name() + ".png", table.width(), table.height(), pixels);
}

void GenerateNeturalLUT::Start()
{
    tex2D = CreateIdentityLut(dims);
    const FileSystem* files = GameHost::files();
    if (!tex2D || !files) return;
    const std::string error = WriteIdentityLut(*tex2D, files->appDataFolder());
    if (error.empty()) return;
    if (CrashReporter* reporter = GameHost::crashReporter()) reporter->Breadcrumb("Neutral LUT not written: " + error);
}
