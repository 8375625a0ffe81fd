/*
 * Generates a hue, saturation and value field as a texture and turns pointer positions on it into
 * colours. Start builds the sprite and hides the crosshair; afterwards taps and drags both go
 * through Pick, which maps the pointer to texture coordinates and passes them to ChangeColor.
 * Drawing and picking share CalculateHSV, so the reported colour matches the one drawn under the
 * pointer.
 */
#include "customization/workshop/ZAV_ColorPicker.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/sprite.h"
#include "platform/texture.h"

namespace {
constexpr int kWidthUnits = 8;
constexpr int kHeightUnits = 10;
constexpr int kGreyUnits = 2;
constexpr int kBandUnits = 4;
}  // namespace

void ZAV_ColorPicker::Awake()
{
    if (!image) image = GetComponent<Image>();
}

void ZAV_ColorPicker::Start()
{
    CreateSprite();
    Init();
}

// Hue follows x, while y selects the strip. With resolution 1, the point (4, 8) gives hue 4/8 =
// 0.5; it lies 6 above the grey strip, past the 4 units of the dark band, so saturation is 1 - 2/4
// = 0.5 at full value.
ZAV_ColorPicker::HSV ZAV_ColorPicker::CalculateHSV(float x, float y) const
{
    const float r = static_cast<float>(resolution);
    const float h = x / (kWidthUnits * r);
    if (y < kGreyUnits * r) return {0.0f, 0.0f, h};
    const float band = y - kGreyUnits * r;
    if (band <= kBandUnits * r) return {h, 1.0f, band / (kBandUnits * r)};
    return {h, 1.0f - (band - kBandUnits * r) / (kBandUnits * r), 1.0f};
}

void ZAV_ColorPicker::CreateSprite()
{
    const int r = resolution;
    // The extra column and row let the last texel sit exactly at 8r and 10r, where the hue reaches
    // 1 and the top fades fully to white.
    const int width = kWidthUnits * r + 1;
    const int height = kHeightUnits * r + 1;
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const HSV hsv = CalculateHSV(static_cast<float>(x), static_cast<float>(y));
            texture->SetPixel(x, y, Color::HSVToRGB(hsv.h, hsv.s, hsv.v));
        }
    }
    texture->Apply();
    colorTex = texture;
    const float fr = static_cast<float>(r);
    // The rectangle starts half a texel in and is one texel smaller than the texture, so the
    // sprite's edges fall on the centres of the outer texels, matching coordinates 0 to 8r and 0
    // to 10r.
    if (image) image->SetSprite(Sprite::Create(texture, {0.5f, 0.5f, kWidthUnits * fr, kHeightUnits * fr}, {0.5f, 0.5f}));
}

void ZAV_ColorPicker::Init()
{
    if (crossHair) crossHair->gameObject().SetActive(false);
}

void ZAV_ColorPicker::OnDrag(PointerEventData& eventData) { Pick(eventData); }

void ZAV_ColorPicker::OnPointerClick(PointerEventData& eventData) { Pick(eventData); }

void ZAV_ColorPicker::Pick(const PointerEventData& eventData)
{
    const RectTransform* rect = image ? image->gameObject().GetComponent<RectTransform>() : GetComponent<RectTransform>();
    if (!rect) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, eventData.pressEventCamera, local)) {
        return;
    }
    const Rect area = rect->rect();
    // A drag that leaves the field keeps picking the nearest edge colour instead of coordinates
    // outside the formula's range.
    local.x = Mathf::Clamp(local.x, area.xMin(), area.xMax());
    local.y = Mathf::Clamp(local.y, area.yMin(), area.yMax());
    if (crossHair) {
        crossHair->transform().SetPosition(rect->transform().TransformPoint({local.x, local.y, 0.0f}));
        crossHair->gameObject().SetActive(true);
    }
    const float r = static_cast<float>(resolution);
    // Scales by the fraction of the rectangle, so the on-screen size does not matter: 150 of 200
    // units across gives 0.75 * 8 = 6 at resolution 1.
    ChangeColor({(local.x - area.xMin()) / area.width * kWidthUnits * r, (local.y - area.yMin()) / area.height * kHeightUnits * r});
}

void ZAV_ColorPicker::ChangeColor(Vector2 texturePos)
{
    const HSV hsv = CalculateHSV(texturePos.x, texturePos.y);
    // Stored before the event is raised, so a listener that calls GetCurrentColor already sees the
    // new colour.
    currentColor = Color::HSVToRGB(hsv.h, hsv.s, hsv.v);
    OnValueChanged.Raise(currentColor);
}
