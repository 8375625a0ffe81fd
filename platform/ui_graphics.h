// platform/ui_graphics.h: what a canvas draws: graphics (images, raw images, text) in hierarchy order, later
// siblings on top, clipped by the rectangular masks above them. A graphic fully outside its masks is culled: not
// drawn and not hit by ray casts.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/render_backend.h"
#include "platform/same_bits.h"

class Canvas;
class Camera;
class Material;
class RectTransform;
class Sprite;
class Texture;

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Implemented by components that have a size of their own to offer layout (text, images, layout groups).
// Negative values mean "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual LayoutSizes LayoutAlong(int axis) const = 0;
};

class Graphic : public Component {
public:
    Color color() const { return baseColor; }
    void SetColor(Color value) { baseColor = value; }
    // A state tint (from a selectable) drawn over the colour without changing it.
    Color tint() const { return tintColor; }
    void SetTint(Color value) { tintColor = value; }
    bool raycastTarget() const { return takesRaycasts; }
    void SetRaycastTarget(bool value) { takesRaycasts = value; }
    // Null draws with the UI system's default material.
    const std::shared_ptr<Material>& material() const { return materialRef; }
    void SetMaterial(std::shared_ptr<Material> material) { materialRef = std::move(material); }
    bool maskable() const { return isMaskable; }
    void SetMaskable(bool value) { isMaskable = value; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Draw index within its canvas at the last UI pass; -1 when not drawn.
    int depth() const { return drawDepth; }
    bool culled() const { return isCulled; }
    // Raised with true when the graphic is clipped away entirely, with false when it shows again.
    Event<bool> onCullStateChanged;

    // Is the screen point inside this graphic (and inside its masks)?
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    // The quads that draw this graphic; corners are screen pixels.
    virtual void Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const;

    // Set by the UI pass.
    void SetPassState(int depth, bool clipped, const Rect& clipRect, bool culled);
    bool clipped() const { return isClipped; }
    const Rect& clipRect() const { return clipArea; }

protected:
    OverlayItem BaseItem(const Vector2 corners[4], Color drawColor) const;

protected:
    // Sets a field that what the graphic offers to layout is worked out from: a change, bit for bit, is counted
    // as a layout change of its tree.
    template <class T>
    void SetLayoutInput(T& field, T value)
    {
        bool same = false;
        if constexpr (std::is_trivially_copyable_v<T>) {
            same = SameBits(field, value);
        } else {
            same = field == value;
        }
        field = std::move(value);
        if (!same) NoteLayoutInput();
    }
    void NoteLayoutInput();

private:
    Color baseColor = Color::white();
    Color tintColor = Color::white();
    bool takesRaycasts = true;
    bool isMaskable = true;
    std::shared_ptr<Material> materialRef;
    int drawDepth = -1;
    bool isClipped = false;
    Rect clipArea;
    bool isCulled = false;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic, public ILayoutElement {
public:
    const std::shared_ptr<Sprite>& sprite() const { return spriteRef; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { SetLayoutInput(spriteRef, std::move(sprite)); }
    ImageType type() const { return imageType; }
    void SetType(ImageType value) { SetLayoutInput(imageType, value); }
    FillMethod fillMethod() const { return method; }
    void SetFillMethod(FillMethod value) { method = value; }
    float fillAmount() const { return amount; }
    void SetFillAmount(float value) { amount = Mathf::Clamp01(value); }
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the starting edge.
    int fillOrigin() const { return origin; }
    void SetFillOrigin(int value) { origin = value; }
    bool fillClockwise() const { return clockwise; }
    void SetFillClockwise(bool value) { clockwise = value; }
    bool preserveAspect() const { return keepAspect; }
    void SetPreserveAspect(bool value) { keepAspect = value; }
    bool fillCenter() const { return centre; }
    void SetFillCenter(bool value) { centre = value; }

    // The sprite's size in canvas units (its pixels at the canvas's 100 pixels per unit).
    Vector2 nativeSize() const;
    void SetNativeSize();
    // The part of the local rect drawn: shrunk for preserve aspect and for horizontal or vertical fill.
    Rect DrawnRect() const;

    void Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const override;
    LayoutSizes LayoutAlong(int axis) const override;

private:
    void PopulateShape(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const;
    // The object's shine effect, if showing, on the items from first on (all inside the image's corners).
    void ApplyShine(const Vector2 corners[4], std::vector<OverlayItem>& out, std::size_t first) const;
    void PopulateSliced(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const;
    void PopulateRadial(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const;
    Rect AspectRect() const;
    std::shared_ptr<Sprite> spriteRef;
    ImageType imageType = ImageType::Simple;
    FillMethod method = FillMethod::Radial360;
    float amount = 1.0f;
    int origin = 0;
    bool clockwise = true;
    bool keepAspect = false;
    bool centre = true;
};

class RawImage final : public Graphic {
public:
    // A render texture is allowed.
    const std::shared_ptr<Texture>& texture() const { return textureRef; }
    void SetTexture(std::shared_ptr<Texture> texture) { textureRef = std::move(texture); }
    Rect uvRect() const { return uv; }
    void SetUvRect(Rect value) { uv = value; }

    void Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const override;

private:
    std::shared_ptr<Texture> textureRef;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
};

// Clips its children to its rectangle (and ray casts with them). A mask shows its own graphic unless told not.
class Mask final : public Component {
public:
    bool showMaskGraphic() const { return showGraphic; }
    void SetShowMaskGraphic(bool value) { showGraphic = value; }

private:
    bool showGraphic = true;
};

class RectMask2D final : public Component {
public:
    // Insets from the rectangle's left, bottom, right, top.
    Vector4 padding() const { return insets; }
    void SetPadding(Vector4 value) { insets = value; }

private:
    Vector4 insets;
};
