/*
 * Drives the widgets in a headless scene the way a player or a script would, then checks their
 * state, their notifications and the items they draw. Clicks go through the input source and take
 * effect in the frame that Click runs; drawing is read back with CollectOverlay, which lists items
 * in drawing order. The canvas is centred on kCentre and one of its units is one pixel here, so an
 * expected screen point is kCentre plus an offset. Corner 0 of an item is its bottom left and
 * corner 2 its top right.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

// Base classes are constructed before members, so the UI system is already installed when the
// canvas initialiser calls MakeCanvas. GoogleTest builds a new object for each test, so no widget
// carries over from one to the next.
struct Widgets : ::testing::Test, UiFixture {
    GameObject& canvas = MakeCanvas("Canvas");

    // The box is the image a click lands on. The smaller check mark is its child and becomes the
    // toggle's graphic, which is enabled and disabled along with the state.
    Toggle& MakeToggle(const std::string& name, Vector2 position, ToggleGroup* group)
    {
        Image& box = MakeImage(name, canvas, position, {50, 50});
        Toggle& toggle = box.gameObject().AddComponent<Toggle>();
        toggle.SetGraphic(&MakeImage(name + "Check", box.gameObject(), {}, {20, 20}));
        toggle.SetGroup(group);
        return toggle;
    }
};

}  // namespace

TEST_F(Widgets, ToggleGroupKeepsExactlyOneOn)
{
    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", {-100, 0}, &group);
    Toggle& b = MakeToggle("B", {100, 0}, &group);
    // One list takes the changes of both toggles, so the order between them can be checked as well
    // as their number.
    std::vector<std::string> changes;
    a.onValueChanged.Add(EventKey::Explicit(this, 1), [&](bool on) { changes.push_back(on ? "A on" : "A off"); });
    b.onValueChanged.Add(EventKey::Explicit(this, 2), [&](bool on) { changes.push_back(on ? "B on" : "B off"); });

    // Toggle A is 50 wide and centred 100 left of the middle, so this hits its centre at x 860.
    Click(kCentre + Vector2(-100, 0));
    EXPECT_TRUE(a.isOn());
    EXPECT_TRUE(a.graphic()->enabled());
    Click(kCentre + Vector2(100, 0));
    EXPECT_FALSE(a.isOn());
    EXPECT_FALSE(a.graphic()->enabled());
    EXPECT_TRUE(b.isOn());
    Click(kCentre + Vector2(100, 0));   // the only one on cannot switch off
    EXPECT_TRUE(b.isOn());
    // The group switches the old toggle off before the new one reports on, and the refused third
    // click adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on"}));

    // With this flag set, the same click that was refused above switches the last toggle off.
    group.allowSwitchOff = true;
    Click(kCentre + Vector2(100, 0));
    EXPECT_FALSE(group.AnyTogglesOn());
    // The change is silent, so "B off" stays the last entry, yet the group still counts A among
    // its active toggles.
    a.SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.back(), "B off");
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&a});
}

TEST_F(Widgets, SliderClampsAndRoundsAndNotifiesOnChangeOnly)
{
    Slider& slider = MakeImage("Slider", canvas).gameObject().AddComponent<Slider>();
    std::vector<float> values;
    slider.onValueChanged.Add(EventKey::Explicit(this), [&values](float v) { values.push_back(v); });
    // The listener is already attached here; the list checked below shows that setting the range
    // reports nothing in this case.
    slider.SetRange(0, 100);
    struct Case {
        float set;
        bool whole;
        float value;
    };
    // The cases share one slider, so each starts from the value the last one left. The second 50
    // is no change; 34.5 rounds to the even neighbour 34, which the slider already has, so it is
    // silent too.
    const Case cases[] = {{50, false, 50}, {50, false, 50}, {150, false, 100}, {-1, false, 0},
                          {33.4f, true, 33}, {33.6f, true, 34}, {34.5f, true, 34}};
    for (const Case& c : cases) {
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.value) << c.set;
    }
    // Seven calls give five notifications, and each carries the value after clamping and rounding,
    // not the one passed in.
    EXPECT_EQ(values, (std::vector<float>{50, 100, 0, 33, 34}));
    // The position within the range 0 to 100: 34 / 100.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.34f);
    slider.SetValueWithoutNotify(10);
    EXPECT_EQ(values.size(), 5u);
}

TEST(InputFieldFilter, ContentTypesKeepWhatTheyAccept)
{
    struct Case {
        ContentType type;
        const char* typed;
        const char* kept;
    };
    // A minus sign is kept only at the front of a number, and a second decimal point is dropped
    // while its digits stay: "-1.5.2" gives "-1.52". A name loses its leading space, the second of
    // two spaces and its digit, but keeps the apostrophe and the hyphen.
    const Case cases[] = {
        {ContentType::Standard, "Any text, ünïcode!", "Any text, ünïcode!"},
        {ContentType::Standard, "line\nbreak\t", "linebreak"},
        {ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {ContentType::DecimalNumber, "-1.5.2", "-1.52"},
        {ContentType::Pin, "12ab34", "1234"},
        {ContentType::Alphanumeric, "abc-123_X", "abc123X"},
        {ContentType::Name, " O'Neil  Smith-Jones7", "O'Neil Smith-Jones"},
        {ContentType::EmailAddress, "me@@host..com", "me@host.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(InputField::Filter(c.type, c.typed, false), c.kept);
    }
    // The last argument lets line breaks through; with false, the same content type dropped them
    // in the table above.
    EXPECT_EQ(InputField::Filter(ContentType::Standard, "a\nb", true), "a\nb");
}

TEST_F(Widgets, InputFieldLimitsCharactersAndMasksPasswords)
{
    InputField& field = MakeImage("Field", canvas).gameObject().AddComponent<InputField>();
    Text& label = MakeRect("Label", field.gameObject()).gameObject().AddComponent<Text>();
    Image& hint = MakeImage("Hint", field.gameObject());
    field.textComponent = &label;
    field.placeholder = &hint;
    std::vector<std::string> changes;
    field.onValueChanged.Add(EventKey::Explicit(this), [&](const std::string& text) { changes.push_back(text); });

    // The limit has to be in place before the text is set, since the cut happens as the text goes
    // in.
    field.SetCharacterLimit(4);
    field.SetText("ñandú");   // five code points, seven bytes
    // Cut by code points: four bytes would have left just "ñan", because ñ takes two.
    EXPECT_EQ(field.text(), "ñand");
    EXPECT_FALSE(hint.enabled());
    field.SetContentType(ContentType::Password);
    // The label gets one asterisk per character, while the field itself keeps the real text.
    EXPECT_EQ(label.text(), "****");
    field.SetText("ñand");     // unchanged: no notification
    // Skips the listener but still refreshes the view: the placeholder comes back once the field
    // is empty.
    field.SetTextWithoutNotify("");
    EXPECT_TRUE(hint.enabled());
    EXPECT_EQ(changes, std::vector<std::string>{"ñand"});
}

TEST_F(Widgets, ImageFillAndAspectShapeTheDrawnQuad)
{
    // Twice as wide as it is high, while the image is square, so keeping the aspect visibly
    // changes the drawn shape.
    auto texture = std::make_shared<Texture2D>(200, 100);
    Image& image = MakeImage("Bar", canvas, {}, {400, 400});
    image.SetSprite(Sprite::Create(texture, Rect(0, 0, 200, 100)));
    // The drawn rectangle is relative to the image's centre; uv is the part of the sprite shown in
    // it.
    struct Case {
        const char* name;
        ImageType type;
        FillMethod method;
        int origin;
        float amount;
        bool preserveAspect;
        Rect drawn;
        Rect uv;
    };
    // Filling crops the sprite rather than squeezing it. A quarter from the right is 100 of 400
    // units, so it starts at x 200 - 100 = 100 and at u 0.75. Keeping the 2:1 aspect turns 400 x
    // 400 into 400 x 200, centred, hence y -100.
    const Case cases[] = {
        {"simple", ImageType::Simple, FillMethod::Horizontal, 0, 1, false, {-200, -200, 400, 400}, {0, 0, 1, 1}},
        {"aspect kept", ImageType::Simple, FillMethod::Horizontal, 0, 1, true, {-200, -100, 400, 200}, {0, 0, 1, 1}},
        {"filled from the left", ImageType::Filled, FillMethod::Horizontal, 0, 0.25f, false, {-200, -200, 100, 400},
         {0, 0, 0.25f, 1}},
        {"filled from the right", ImageType::Filled, FillMethod::Horizontal, 1, 0.25f, false, {100, -200, 100, 400},
         {0.75f, 0, 0.25f, 1}},
        {"filled upwards", ImageType::Filled, FillMethod::Vertical, 0, 0.5f, false, {-200, -200, 400, 200},
         {0, 0, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.SetType(c.type);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        image.SetPreserveAspect(c.preserveAspect);
        EXPECT_EQ(image.DrawnRect(), c.drawn);
        std::vector<OverlayItem> items;
        ui->CollectOverlay(items);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].uvRect, c.uv);
        // The item is in screen coordinates and DrawnRect in local ones, so the centre is added
        // before comparing.
        EXPECT_EQ(items[0].corners[0], kCentre + c.drawn.min());
    }
    image.SetType(ImageType::Filled);
    // Nothing filled means no item at all, not an item with an empty rectangle.
    image.SetFillAmount(0);
    std::vector<OverlayItem> none;
    ui->CollectOverlay(none);
    EXPECT_TRUE(none.empty());

    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform()->rect().size(), Vector2(200, 100));
}

TEST_F(Widgets, SlicedImageDrawsNinePatches)
{
    auto texture = std::make_shared<Texture2D>(64, 64);
    Image& panel = MakeImage("Panel", canvas, {}, {300, 200});
    // The last argument is a border of 16 on each side. It stays 16 units wide when the panel
    // stretches, and 16 of 64 texels is the 0.25 in the uv below.
    panel.SetSprite(Sprite::Create(texture, Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100.0f, {16, 16, 16, 16}));
    panel.SetType(ImageType::Sliced);
    std::vector<OverlayItem> items;
    ui->CollectOverlay(items);
    ASSERT_EQ(items.size(), 9u);
    // Bottom-left corner patch: 16 units square, showing the sprite's corner quarter.
    EXPECT_EQ(items[0].corners[0], kCentre + Vector2(-150, -100));
    // The patch's top right corner: -150 + 16 = -134 and -100 + 16 = -84.
    EXPECT_EQ(items[0].corners[2], kCentre + Vector2(-134, -84));
    EXPECT_EQ(items[0].uvRect, Rect(0, 0, 0.25f, 0.25f));
    // Leaves out the middle patch and keeps the eight around it.
    panel.SetFillCenter(false);
    items.clear();
    ui->CollectOverlay(items);
    EXPECT_EQ(items.size(), 8u);
    // Along axis 0, the horizontal one, the panel cannot be narrower than its left and right
    // borders: 16 + 16.
    EXPECT_EQ(LayoutUtility::GetMinSize(*panel.rectTransform(), 0), 32.0f);
}

namespace {
// Half the absolute cross product of two sides, so either winding gives the same result. The
// fourth corner is not read: this suits the triangular pieces of a radial fill, but a rectangular
// quad would yield half its area.
float TriangleArea(const OverlayItem& item)
{
    const Vector2 a = item.corners[0], b = item.corners[1], c = item.corners[2];
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}
}  // namespace

// A square image of 200 units at the centre: the swept share of its area equals the fill for the full-circle
// and corner methods, and every piece keeps its corners inside the image with the uv of where they lie.
TEST_F(Widgets, RadialFillDrawsOnlyItsSweptShare)
{
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;        // of the square's 40,000
        Vector2 inside;    // a point the sweep covers
        Vector2 outside;   // a point it leaves out
    };
    // For the full circle, origin 0 is the bottom, 1 the right and 2 the top. In the tenth, the
    // sweep cuts a right triangle with one side of 100 and the other of 100 * tan(36°), about
    // 72.7, so its area is about 3,633.
    const Case cases[] = {
        {"quarter from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, 10000, {-50, -20}, {50, -20}},
        {"quarter from the bottom, anticlockwise", FillMethod::Radial360, 0, false, 0.25f, 10000, {50, -20}, {-50, -20}},
        {"three quarters from the top", FillMethod::Radial360, 2, true, 0.75f, 30000, {-50, -20}, {-50, 20}},
        {"a tenth: 36 degrees below the right edge's middle", FillMethod::Radial360, 1, true, 0.1f,
         0.5f * 100 * 100 * std::tan(36 * Mathf::Deg2Rad), {90, -10}, {90, 10}},
        {"half of the corner method", FillMethod::Radial90, 0, true, 0.5f, 20000, {-50, 90}, {90, -50}},
        {"half of the edge method", FillMethod::Radial180, 0, true, 0.5f, 20000, {-50, 10}, {50, 10}},
    };
    Image& gauge = MakeImage("Gauge", canvas, {}, {200, 200});
    gauge.SetType(ImageType::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One gauge serves all the cases, so each sets all four properties and nothing is left
        // from the case before.
        gauge.SetFillMethod(c.method);
        gauge.SetFillOrigin(c.origin);
        gauge.SetFillClockwise(c.clockwise);
        gauge.SetFillAmount(c.amount);
        std::vector<OverlayItem> items;
        ui->CollectOverlay(items);
        ASSERT_FALSE(items.empty());
        float area = 0.0f;
        bool coversInside = false, coversOutside = false;
        for (const OverlayItem& item : items) {
            ASSERT_TRUE(item.hasCornerUv);
            area += TriangleArea(item);
            for (int i = 0; i < 4; ++i) {
                // The image spans 860 to 1060 in x and 440 to 640 in y, so this maps a corner to
                // 0..1 across it: the picture is uncovered by the sweep, not distorted.
                EXPECT_NEAR(item.cornerUv[i].x, (item.corners[i].x - 860) / 200, 1e-4f);
                EXPECT_NEAR(item.cornerUv[i].y, (item.corners[i].y - 440) / 200, 1e-4f);
            }
            // A point is in the triangle if it lies on the same side of all three edges. Both
            // signs are accepted because the winding may go either way, and a point on an edge
            // counts as inside.
            const auto covers = [&item](Vector2 point) {
                const Vector2 p = kCentre + point, a = item.corners[0], b = item.corners[1], d = item.corners[2];
                const float s1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                const float s2 = (d.x - b.x) * (p.y - b.y) - (d.y - b.y) * (p.x - b.x);
                const float s3 = (a.x - d.x) * (p.y - d.y) - (a.y - d.y) * (p.x - d.x);
                return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
            };
            // The sweep may consist of several triangles, so the point needs to be in just one of
            // them.
            coversInside = coversInside || covers(c.inside);
            coversOutside = coversOutside || covers(c.outside);
        }
        EXPECT_NEAR(area, c.area, 1.0f);
        EXPECT_TRUE(coversInside);
        EXPECT_FALSE(coversOutside);
    }
    gauge.SetFillAmount(1);
    std::vector<OverlayItem> whole;
    ui->CollectOverlay(whole);
    ASSERT_EQ(whole.size(), 1u) << "a full gauge is one quad";
    EXPECT_FALSE(whole[0].hasCornerUv);
}

// Particles of a system under a canvas draw between the graphics before and after it, each a quad centred on
// the particle in its colour over lifetime, clipped by the masks above the system.
TEST_F(Widgets, ParticlesUnderACanvasDrawInCanvasOrderClippedAndInTheirColourOverLifetime)
{
    MakeImage("Behind", canvas, {}, {400, 400});
    // The mask area has no graphic of its own: it adds no item, but it clips the particle system
    // placed under it.
    RectTransform& area = MakeRect("MaskArea", canvas, {}, {200, 200});
    area.gameObject().AddComponent<RectMask2D>();
    GameObject& burst = engine().CreateGameObject("Burst", area.transform());
    burst.AddComponent<RectTransform>();
    ParticleSystem& system = burst.AddComponent<ParticleSystem>();
    // In world space the emit position can be given directly in screen coordinates, 30 to the
    // right of the centre.
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.colorKeys = {{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 1)}};
    system.colorOverLifetime.alphaKeys = {{0.0f, 1.0f}, {1.0f, 1.0f}};
    EmitParams at;
    at.position = Vector3{kCentre.x + 30.0f, kCentre.y, 0.0f};
    at.startSize = 20.0f;
    at.startLifetime = 2.0f;
    // Without velocity the particle stays where it was emitted, so its corners can be checked
    // exactly after a frame has run.
    at.velocity = Vector3{};
    system.Emit(at, 1);
    MakeImage("InFront", canvas, {}, {50, 50});
    harness.frames(1);

    std::vector<OverlayItem> items;
    ui->CollectOverlay(items);
    ASSERT_EQ(items.size(), 3u) << "behind, the particle, in front";
    const OverlayItem& particle = items[1];
    // Size 20 around (990, 540) reaches 10 each way, from (980, 530) to (1000, 550).
    EXPECT_EQ(particle.corners[0], Vector2(kCentre.x + 20.0f, kCentre.y - 10.0f));
    EXPECT_EQ(particle.corners[2], Vector2(kCentre.x + 40.0f, kCentre.y + 10.0f));
    // Compared with the system's own colour, so the test does not depend on how much time a frame
    // takes.
    EXPECT_EQ(particle.color, system.CurrentColor(system.liveParticles().front()));
    EXPECT_GT(particle.color.r, particle.color.b) << "early in its life the particle is still mostly red";
    EXPECT_TRUE(particle.clipped);
    EXPECT_EQ(particle.clipRect, Rect(kCentre.x - 100.0f, kCentre.y - 100.0f, 200.0f, 200.0f));
    // The front image is a sibling of the mask area, not a child, so the mask does not reach it.
    EXPECT_FALSE(items[2].clipped);
}

// A UI material's "_AlphaMask" goes with every item it draws: each corner samples it at its point in the
// canvas's coordinates through the mask's texture scale and offset.
TEST_F(Widgets, AnAlphaMaskMaterialMapsTheCanvasThroughItsScaleAndOffset)
{
    auto material = std::make_shared<Material>(std::make_shared<Shader>("UI/Masked"));
    auto mask = std::make_shared<Texture2D>(4, 4);
    material->SetTexture("_AlphaMask", mask);
    // A canvas point maps to x / 400 + 0.5 and y / 200 + 0.5. The image spans x 0 to 200 and y -50
    // to 50, so its bottom left gives (0.5, 0.25) and its top right (1.0, 0.75).
    material->SetTextureScale("_AlphaMask", {1.0f / 400.0f, 1.0f / 200.0f});
    material->SetTextureOffset("_AlphaMask", {0.5f, 0.5f});
    Image& image = MakeImage("Masked", canvas, {100, 0}, {200, 100});
    image.SetMaterial(material);
    MakeImage("Plain", canvas, {}, {10, 10});
    std::vector<OverlayItem> items;
    ui->CollectOverlay(items);
    ASSERT_EQ(items.size(), 2u);
    // The item holds a plain pointer, so the texture has to outlive the collected items.
    EXPECT_EQ(items[0].alphaMask, mask.get());
    EXPECT_EQ(items[0].maskUv[0], Vector2(0.5f, 0.25f));   // canvas point (0, -50)
    EXPECT_EQ(items[0].maskUv[2], Vector2(1.0f, 0.75f));   // canvas point (200, 50)
    EXPECT_EQ(items[1].alphaMask, nullptr);
}
