/*
 * Draws the interface's icons and stretchable shapes from signed distance functions and serves
 * them as sprites cut from one shared texture. The constructor lays out the cells and creates the
 * sprites at once, while the pixels wait in a callback until the texture is first needed. That
 * callback composes the atlas from pictures kept per slot for the whole run, so a second engine
 * copies them instead of painting again. Two static tables, indexed by the icon and shape enums,
 * link a picture to its paint function, so table order and enum order must agree.
 */
#include "content/ui/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/ui/IconPainter.h"
#include "content/ui/PaintedOnce.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/sprite_asset.h"
#include "platform/texture.h"

using namespace Shapes;

namespace {
constexpr int kAtlasPixels = 1024;
// With the 128-pixel cells the shape section below reckons in, this is 8 columns, so the atlas
// holds 8 by 8 cells.
constexpr int kColumns = kAtlasPixels / IconAtlas::kCellPixels;
// The dial takes a block of two by two cells, which is why the layout treats it apart from the
// other shapes.
constexpr int kDialPixels = 2 * IconAtlas::kCellPixels;
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

float Radians(float degrees) { return degrees * Mathf::Deg2Rad; }

// Everything right of x = `edge`.
ShapeDistance RightOf(float edge)
{
    // Negative means inside, as in the other distances here: with edge 0.08, x = 0.5 gives -0.42
    // and is kept, x = 0 gives 0.08 and is cut.
    return [edge](Vector2 p) { return edge - p.x; };
}

// Later fills cover earlier ones, so the order runs from back to front: the wide disc remains
// visible as a rim from 0.74 to 0.92 once the face is laid over it.
void PaintCoin(IconPainter& p)
{
    const Color rim{0.86f, 0.56f, 0.04f, 1.0f};
    p.Fill(Circle({0.0f, 0.0f}, 0.92f), rim);
    p.Fill(Circle({0.0f, 0.0f}, 0.74f), Color{1.0f, 0.8f, 0.18f, 1.0f});
    p.Fill(Ring({0.0f, 0.0f}, 0.74f, 0.025f), Color{1.0f, 0.92f, 0.55f, 1.0f});
    p.Fill(Star({0.0f, -0.03f}, 0.46f, 0.2f), rim);
}

// Unit gem in the middle of the cell; PaintGemAt does the drawing, so a change there alters this
// icon too.
void PaintGem(IconPainter& p) { PaintGemAt(p, {0.0f, 0.0f}, 1.0f); }

void PaintVideoToken(IconPainter& p)
{
    p.Fill(Circle({0.0f, 0.0f}, 0.92f), Color{0.62f, 0.2f, 0.78f, 1.0f});
    p.Fill(Circle({0.0f, 0.0f}, 0.74f), Color{0.86f, 0.36f, 0.94f, 1.0f});
    // Growing the triangle by 0.06 also rounds its corners, so the corner points lie that much
    // inside the visible edge.
    p.Fill(Grown(Polygon({{-0.2f, 0.36f}, {-0.2f, -0.36f}, {0.38f, 0.0f}}), 0.06f), kWhite);
}

void PaintLock(IconPainter& p)
{
    // Cut out of the body rather than painted over it, so whatever lies behind the icon shows
    // through the hole.
    const ShapeDistance keyhole = Union(Circle({0.0f, -0.22f}, 0.12f), Segment({0.0f, -0.28f}, {0.0f, -0.55f}, 0.06f));
    p.Fill(Subtract(RoundedBox({0.0f, -0.32f}, {0.62f, 0.5f}, 0.14f), keyhole), kWhite);
    // The shackle's legs run down to -0.1, while the body's top edge is at -0.32 + 0.5 = 0.18; the
    // overlap keeps a gap from opening between the two fills.
    p.Fill(Union(Arc({0.0f, 0.22f}, 0.4f, 0.12f, 0.0f, Mathf::kPI),
                 Union(Segment({-0.4f, 0.22f}, {-0.4f, -0.1f}, 0.12f), Segment({0.4f, 0.22f}, {0.4f, -0.1f}, 0.12f))),
           kWhite);
}

void PaintPause(IconPainter& p)
{
    p.Fill(Union(RoundedBox({-0.3f, 0.0f}, {0.16f, 0.62f}, 0.08f), RoundedBox({0.3f, 0.0f}, {0.16f, 0.62f}, 0.08f)),
           kWhite);
}

void PaintStore(IconPainter& p)
{
    p.Fill(Grown(Polygon({{-0.64f, 0.26f}, {0.64f, 0.26f}, {0.56f, -0.8f}, {-0.56f, -0.8f}}), 0.06f), kWhite);
    p.Fill(Arc({0.0f, 0.32f}, 0.34f, 0.09f, 0.0f, Mathf::kPI), kWhite);
}

void PaintCamera(IconPainter& p)
{
    p.Fill(Union(RoundedBox({-0.2f, 0.0f}, {0.58f, 0.42f}, 0.12f),
                 Grown(Polygon({{0.42f, 0.06f}, {0.86f, 0.36f}, {0.86f, -0.36f}, {0.42f, -0.06f}}), 0.03f)),
           kWhite);
}

// A half disc with its flat side to the left, where the beams start. The three light icons share
// it, so moving it means moving Beams and the cut-out letter as well.
ShapeDistance Lamp() { return Intersect(Circle({0.08f, 0.0f}, 0.62f), RightOf(0.08f)); }

ShapeDistance Beams(float from, float to)
{
    // Four strokes, at 0.42 here and at the three heights in the loop, each sinking 0.06 from
    // start to end. With from = -0.1 and to = -0.86 they run leftwards from the lamp.
    ShapeDistance beams = Segment({from, 0.42f}, {to, 0.36f}, 0.07f);
    for (float y : {0.14f, -0.14f, -0.42f}) beams = Union(beams, Segment({from, y}, {to, y - 0.06f}, 0.07f));
    return beams;
}

void PaintLightsOn(IconPainter& p)
{
    p.Fill(Union(Lamp(), Beams(-0.1f, -0.86f)), kWhite);
}

void PaintLightsAuto(IconPainter& p)
{
    const ShapeDistance letter = Union(Union(Segment({0.16f, -0.32f}, {0.33f, 0.3f}, 0.055f),
                                             Segment({0.33f, 0.3f}, {0.5f, -0.32f}, 0.055f)),
                                       Segment({0.22f, -0.1f}, {0.44f, -0.1f}, 0.05f));
    // The letter is taken from the lamp before the beams join, so it can't cut into them.
    p.Fill(Union(Subtract(Lamp(), letter), Beams(-0.1f, -0.86f)), kWhite);
}

void PaintLightsOff(IconPainter& p)
{
    const ShapeDistance slash = Segment({-0.8f, 0.8f}, {0.8f, -0.8f}, 0.07f);
    // The order matters: the widened slash first clears a margin of 0.09 on both sides, then the
    // slash itself is added back. Adding it before the cut would erase it.
    p.Fill(Union(Subtract(Union(Lamp(), Beams(-0.1f, -0.86f)), Grown(slash, 0.09f)), slash), kWhite);
}

void PaintDrift(IconPainter& p)
{
    // Both tracks share this centre, so they stay parallel at 1.48 - 1.12 = 0.36 apart.
    const Vector2 turn{0.9f, -0.72f};
    p.Fill(Union(Arc(turn, 1.12f, 0.06f, Radians(128.0f), Radians(186.0f)),
                 Arc(turn, 1.48f, 0.06f, Radians(136.0f), Radians(184.0f))),
           kWhite);
    const Vector2 car{0.3f, 0.5f};
    const ShapeDistance body = Rotated(RoundedBox(car, {0.42f, 0.22f}, 0.12f), car, Radians(35.0f));
    // Turned about the car's centre and not its own, so the glass keeps its place in the body when
    // the angle changes.
    const ShapeDistance glass = Rotated(RoundedBox(car + Vector2{0.14f, 0.0f}, {0.08f, 0.15f}, 0.04f), car, Radians(35.0f));
    p.Fill(Subtract(body, glass), kWhite);
}

void PaintRespawn(IconPainter& p)
{
    // The arrowhead hangs on this angle: tip is the arc's end at radius 0.6, normal spreads the
    // head's base across the stroke and ahead is the anticlockwise tangent. Changing the angle
    // moves arc and head together.
    const float end = Radians(40.0f);
    const Vector2 tip{std::cos(end) * 0.6f, std::sin(end) * 0.6f};
    const Vector2 normal{std::cos(end), std::sin(end)};
    const Vector2 ahead{-std::sin(end), std::cos(end)};
    p.Fill(Union(Arc({0.0f, 0.0f}, 0.6f, 0.13f, Radians(105.0f), end),
                 Polygon({tip + normal * 0.32f, tip - normal * 0.32f, tip + ahead * 0.38f})),
           kWhite);
}

void PaintRepair(IconPainter& p)
{
    const Vector2 head{0.36f, 0.36f};
    // The slot reaches from the head's centre to 0.6 beyond it, past the radius of 0.36, so it
    // breaks through the rim and leaves open jaws. It is turned about the head's centre, where it
    // begins.
    const ShapeDistance notch = Rotated(RoundedBox(head + Vector2{0.0f, 0.3f}, {0.13f, 0.3f}, 0.02f), head, Radians(-45.0f));
    p.Fill(Union(Segment({-0.6f, -0.6f}, {0.2f, 0.2f}, 0.14f), Subtract(Circle(head, 0.36f), notch)), kWhite);
}

void PaintHandbrake(IconPainter& p)
{
    ShapeDistance mark = Ring({0.0f, 0.0f}, 0.5f, 0.09f);
    mark = Union(mark, Arc({0.0f, 0.0f}, 0.8f, 0.07f, Radians(140.0f), Radians(220.0f)));
    mark = Union(mark, Arc({0.0f, 0.0f}, 0.8f, 0.07f, Radians(-40.0f), Radians(40.0f)));
    mark = Union(mark, Segment({0.0f, 0.26f}, {0.0f, -0.04f}, 0.08f));
    p.Fill(Union(mark, Circle({0.0f, -0.24f}, 0.08f)), kWhite);
}

// The pedal comes in by value and is replaced by itself less one groove per row, so an empty list
// returns it unchanged. Rows are heights of groove centres, and halfWidth must stay below the
// pedal's own half width or the grooves cut through its sides.
ShapeDistance Grooved(ShapeDistance pedal, std::initializer_list<float> rows, float halfWidth)
{
    for (float y : rows) pedal = Subtract(pedal, RoundedBox({0.0f, y}, {halfWidth, 0.045f}, 0.04f));
    return pedal;
}

void PaintGasPedal(IconPainter& p)
{
    p.Fill(Grooved(RoundedBox({0.0f, 0.0f}, {0.42f, 0.86f}, 0.16f), {0.5f, 0.17f, -0.17f, -0.5f}, 0.26f), kWhite);
}

void PaintBrakePedal(IconPainter& p)
{
    p.Fill(Grooved(RoundedBox({0.0f, 0.0f}, {0.74f, 0.52f}, 0.16f), {0.22f, 0.0f, -0.22f}, 0.54f), kWhite);
}

// A direction of 1 puts the tip at x = -0.5, pointing left; -1 mirrors it to the right. Mirroring
// also reverses the order of the corners, so Polygon has to accept either winding.
void PaintArrow(IconPainter& p, float direction)
{
    p.Fill(Grown(Polygon({{-0.5f * direction, 0.0f}, {0.34f * direction, 0.62f}, {0.34f * direction, -0.62f}}), 0.1f),
           kWhite);
}

void PaintSteeringWheel(IconPainter& p)
{
    ShapeDistance wheel = Union(Ring({0.0f, 0.0f}, 0.78f, 0.12f), Circle({0.0f, 0.0f}, 0.22f));
    wheel = Union(wheel, Segment({0.0f, 0.0f}, {-0.72f, -0.06f}, 0.09f));
    wheel = Union(wheel, Segment({0.0f, 0.0f}, {0.72f, -0.06f}, 0.09f));
    p.Fill(Union(wheel, Segment({0.0f, 0.0f}, {0.0f, -0.74f}, 0.09f)), kWhite);
}

void PaintTrophy(IconPainter& p)
{
    // The circle is cut to its part below y = 0.44, while the box above starts at 0.62 - 0.2 =
    // 0.42; the small overlap hides the seam.
    const ShapeDistance bowl = Union(RoundedBox({0.0f, 0.62f}, {0.52f, 0.2f}, 0.04f),
                                     Intersect(Circle({0.0f, 0.44f}, 0.52f), [](Vector2 q) { return q.y - 0.44f; }));
    ShapeDistance cup = Union(bowl, Union(Ring({-0.52f, 0.5f}, 0.2f, 0.06f), Ring({0.52f, 0.5f}, 0.2f, 0.06f)));
    cup = Union(cup, RoundedBox({0.0f, -0.25f}, {0.09f, 0.25f}, 0.03f));
    cup = Union(cup, RoundedBox({0.0f, -0.52f}, {0.26f, 0.08f}, 0.03f));
    p.Fill(Union(cup, RoundedBox({0.0f, -0.72f}, {0.44f, 0.12f}, 0.05f)), kWhite);
}

void PaintBeacon(IconPainter& p)
{
    // The triangle's upper corners lie about 0.56 from the circle's centre (0.49 across, 0.27
    // down), just on its rim, so the sides leave the circle without a step. Change the radius and
    // the corners together.
    const ShapeDistance pin = Union(Circle({0.0f, 0.25f}, 0.56f), Polygon({{-0.49f, -0.02f}, {0.49f, -0.02f}, {0.0f, -0.92f}}));
    p.Fill(Subtract(pin, Circle({0.0f, 0.25f}, 0.22f)), kWhite);
}

void PaintBeaconArrow(IconPainter& p)
{
    p.Fill(Grown(Polygon({{0.0f, 0.82f}, {0.62f, -0.7f}, {0.0f, -0.36f}, {-0.62f, -0.7f}}), 0.05f), kWhite);
}

void PaintGift(IconPainter& p)
{
    // Two narrow slits at x = -0.16 and 0.16 through box and lid; the strip left between them
    // reads as the ribbon.
    const ShapeDistance ribbonGaps = Union(RoundedBox({-0.16f, 0.0f}, {0.025f, 1.0f}, 0.0f),
                                           RoundedBox({0.16f, 0.0f}, {0.025f, 1.0f}, 0.0f));
    const ShapeDistance box = Union(RoundedBox({0.0f, -0.4f}, {0.66f, 0.46f}, 0.06f), RoundedBox({0.0f, 0.28f}, {0.8f, 0.16f}, 0.05f));
    p.Fill(Subtract(box, ribbonGaps), kWhite);
    p.Fill(Union(Ring({-0.22f, 0.64f}, 0.16f, 0.06f), Ring({0.22f, 0.64f}, 0.16f, 0.06f)), kWhite);
}

void PaintPhotoCamera(IconPainter& p)
{
    ShapeDistance body = Union(RoundedBox({0.0f, -0.12f}, {0.86f, 0.56f}, 0.15f), RoundedBox({-0.26f, 0.48f}, {0.26f, 0.16f}, 0.06f));
    // The hole of radius 0.38 must be cut before the lens of 0.24 is added, which leaves a clear
    // ring 0.14 wide around the lens.
    body = Subtract(Subtract(body, Circle({0.0f, -0.12f}, 0.38f)), Circle({0.58f, 0.22f}, 0.07f));
    p.Fill(Union(body, Circle({0.0f, -0.12f}, 0.24f)), kWhite);
}

void PaintShare(IconPainter& p)
{
    const Vector2 from{-0.5f, 0.0f}, up{0.5f, 0.56f}, down{0.5f, -0.56f};
    ShapeDistance mark = Union(Segment(from, up, 0.07f), Segment(from, down, 0.07f));
    for (Vector2 dot : {from, up, down}) mark = Union(mark, Circle(dot, 0.22f));
    p.Fill(mark, kWhite);
}

void PaintCheck(IconPainter& p)
{
    p.Fill(Union(Segment({-0.6f, 0.02f}, {-0.18f, -0.44f}, 0.13f), Segment({-0.18f, -0.44f}, {0.64f, 0.5f}, 0.13f)), kWhite);
}

void PaintClose(IconPainter& p)
{
    p.Fill(Union(Segment({-0.55f, -0.55f}, {0.55f, 0.55f}, 0.12f), Segment({-0.55f, 0.55f}, {0.55f, -0.55f}, 0.12f)), kWhite);
}

// The challenge kinds: a speed gauge for the radar, a stopwatch for the trial, a burst for destruction.
void PaintRadar(IconPainter& p)
{
    ShapeDistance gauge = Arc({0.0f, -0.12f}, 0.72f, 0.1f, Radians(-20.0f), Radians(200.0f));
    gauge = Union(gauge, Segment({0.0f, -0.12f}, {0.4f, 0.34f}, 0.08f));
    p.Fill(Union(gauge, Circle({0.0f, -0.12f}, 0.16f)), kWhite);
}

void PaintStopwatch(IconPainter& p)
{
    ShapeDistance watch = Ring({0.0f, -0.12f}, 0.62f, 0.11f);
    watch = Union(watch, RoundedBox({0.0f, 0.72f}, {0.16f, 0.1f}, 0.04f));
    watch = Union(watch, Segment({0.0f, 0.5f}, {0.0f, 0.62f}, 0.07f));
    p.Fill(Union(watch, Segment({0.0f, -0.12f}, {0.24f, 0.2f}, 0.08f)), kWhite);
}

void PaintCrash(IconPainter& p)
{
    std::vector<Vector2> corners;
    for (int i = 0; i < 16; ++i) {
        // Sixteen corners 22.5 degrees apart close the circle, and alternate radii make eight
        // spikes: corner 0 is at 11 degrees and 0.9, corner 1 at 33.5 degrees and 0.42. The start
        // of 11 degrees tilts the burst off the axes.
        const float angle = Radians(11.0f + 22.5f * static_cast<float>(i));
        const float radius = i % 2 == 0 ? 0.9f : 0.42f;
        corners.push_back(Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
    p.Fill(Polygon(std::move(corners)), kWhite);
}

// A warning sign: a rounded triangle with the exclamation mark cut out.
void PaintWarning(IconPainter& p)
{
    const ShapeDistance mark = Union(Segment({0.0f, 0.28f}, {0.0f, -0.16f}, 0.1f), Circle({0.0f, -0.44f}, 0.11f));
    p.Fill(Subtract(Grown(Polygon({{0.0f, 0.78f}, {0.84f, -0.66f}, {-0.84f, -0.66f}}), 0.1f), mark), kWhite);
}

void PaintHome(IconPainter& p)
{
    const ShapeDistance house = Union(Grown(Polygon({{0.0f, 0.8f}, {0.78f, 0.08f}, {-0.78f, 0.08f}}), 0.04f),
                                      RoundedBox({0.0f, -0.36f}, {0.56f, 0.46f}, 0.06f));
    p.Fill(Subtract(house, RoundedBox({0.0f, -0.5f}, {0.16f, 0.32f}, 0.05f)), kWhite);
}

void PaintSettings(IconPainter& p)
{
    ShapeDistance gear = Circle({0.0f, 0.0f}, 0.58f);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // A tooth spans 0.54 to 0.86 from the centre and so overlaps the disc of 0.58; all eight
        // are the top tooth turned about the origin.
        gear = Union(gear, Rotated(RoundedBox({0.0f, 0.7f}, {0.14f, 0.16f}, 0.04f), {0.0f, 0.0f},
                                   Radians(45.0f * static_cast<float>(tooth))));
    }
    p.Fill(Subtract(gear, Circle({0.0f, 0.0f}, 0.24f)), kWhite);
}

void PaintCar(IconPainter& p)
{
    const ShapeDistance body = Union(RoundedBox({0.0f, -0.14f}, {0.9f, 0.24f}, 0.12f),
                                     Grown(Polygon({{-0.5f, 0.1f}, {-0.26f, 0.46f}, {0.3f, 0.46f}, {0.58f, 0.1f}}), 0.05f));
    const ShapeDistance windows = Union(Polygon({{-0.38f, 0.14f}, {-0.2f, 0.38f}, {0.0f, 0.38f}, {0.0f, 0.14f}}),
                                        Polygon({{0.08f, 0.14f}, {0.08f, 0.38f}, {0.26f, 0.38f}, {0.44f, 0.14f}}));
    const ShapeDistance wheels = Union(Circle({-0.5f, -0.4f}, 0.25f), Circle({0.5f, -0.4f}, 0.25f));
    // The widened wheels cut arches 0.07 larger than the wheels out of the body, then the wheels
    // go back in, so a clear gap separates them.
    p.Fill(Union(Subtract(Subtract(body, windows), Grown(wheels, 0.07f)), wheels), kWhite);
}

using PaintStep = std::function<void(IconPainter&)>;

// Returns a reference into a static table, which lets atlas cells keep the step's address for as
// long as the program runs. The icon must be below Icon::Count, since the index isn't checked.
const PaintStep& IconPaint(Icon icon)
{
    static const PaintStep steps[] = {
        PaintCoin, PaintGem, PaintVideoToken, PaintLock, PaintPause, PaintStore, PaintCamera, PaintLightsAuto,
        PaintLightsOn, PaintLightsOff, PaintDrift, PaintRespawn, PaintRepair, PaintHandbrake, PaintGasPedal,
        PaintBrakePedal, [](IconPainter& p) { PaintArrow(p, 1.0f); }, [](IconPainter& p) { PaintArrow(p, -1.0f); },
        PaintSteeringWheel, PaintTrophy, PaintBeacon, PaintBeaconArrow, PaintGift, PaintPhotoCamera, PaintShare,
        PaintCheck, PaintClose, PaintRadar, PaintStopwatch, PaintCrash, PaintHome, PaintSettings, PaintCar,
        PaintWarning,
    };
    // Catches a missing or extra entry but not a swapped pair: a new icon needs its step at the
    // same position as in the enum.
    static_assert(std::size(steps) == static_cast<std::size_t>(Icon::Count));
    return steps[static_cast<std::size_t>(icon)];
}

// ---- the interface shapes ----
// In pixels of a 128-pixel cell: the panel's face leaves room for its shadow, which falls a little below it.
constexpr float kPixel = 2.0f / static_cast<float>(IconAtlas::kCellPixels);

ShapeDistance CellBox(float insetPixels, float radiusPixels, float dropPixels = 0.0f)
{
    // A cell spans -1 to 1, so one pixel is 2/128 = 0.015625; an inset of 12 gives a half side of
    // 1 - 0.1875 = 0.8125. A positive drop lowers the box, a negative one raises it.
    const float half = 1.0f - insetPixels * kPixel;
    return RoundedBox({0.0f, -dropPixels * kPixel}, {half, half}, radiusPixels * kPixel);
}

void PaintPanel(IconPainter& p)
{
    // Laid down first so the face covers its middle. The box's bottom edge lies 14 - 4 = 10 pixels
    // above the cell's edge, which matches the glow's 10 pixels; a larger drop or spread would run
    // out of the cell.
    p.Glow(CellBox(14.0f, 26.0f, 4.0f), Color{0.0f, 0.0f, 0.0f, 0.5f}, 10.0f * kPixel);
    p.Fill(CellBox(12.0f, 24.0f), kWhite);
}

void PaintCard(IconPainter& p) { p.Fill(CellBox(1.0f, 18.0f), kWhite); }

// A button's face with a darker lip along its bottom edge.
void PaintButton(IconPainter& p)
{
    const ShapeDistance face = CellBox(1.0f, 22.0f);
    p.Fill(face, Color{0.7f, 0.7f, 0.7f, 1.0f});
    // The white face is the same box raised by 7 pixels, leaving a grey lip that high at the
    // bottom. The intersection keeps it from passing the outline at the top.
    p.Fill(Intersect(face, CellBox(1.0f, 22.0f, -7.0f)), kWhite);
}

// The box is 126 pixels wide and the radius 63, so the cell holds a full disc; the nine-slice
// border turns it into a pill when it's stretched.
void PaintPill(IconPainter& p) { p.Fill(CellBox(1.0f, 63.0f), kWhite); }
// Reports every point as inside, so the cell is filled right up to its edges with no soft rim.
void PaintPlain(IconPainter& p) { p.Fill([](Vector2) { return -1.0f; }, kWhite); }
void PaintDisc(IconPainter& p) { p.Fill(Circle({0.0f, 0.0f}, 1.0f - kPixel), kWhite); }

// The speedometer's scale: 270 degrees from bottom left over the top to bottom right, a tick every 20 units of
// a 0..240 scale, the last sixth in the warning colour.
void PaintDial(IconPainter& p)
{
    // Angles grow anticlockwise while the scale reads clockwise, so zero lies at `to`, bottom
    // left, and the maximum at `from`, bottom right.
    const float from = Radians(-45.0f), to = Radians(225.0f);
    const Color warning{0.98f, 0.45f, 0.1f, 1.0f};
    p.Fill(Arc({0.0f, 0.0f}, 0.9f, 0.025f, Radians(0.0f), to), Color{1.0f, 1.0f, 1.0f, 0.7f});
    p.Fill(Arc({0.0f, 0.0f}, 0.9f, 0.04f, from, Radians(0.0f)), warning);
    for (int tick = 0; tick <= 24; ++tick) {
        // A step is 270 / 24 = 11.25 degrees, or 10 units. Tick 20, for 200 units, lands on 225 -
        // 225 = 0 degrees, exactly where the warning arc begins; the two must move together. Even
        // ticks are the long ones.
        const float angle = to - (to - from) * static_cast<float>(tick) / 24.0f;
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        const bool major = tick % 2 == 0;
        const float inner = major ? 0.72f : 0.8f;
        p.Fill(Segment(direction * inner, direction * 0.86f, major ? 0.022f : 0.012f), tick >= 20 ? warning : kWhite);
    }
}

// Points straight up from the centre; the speedometer turns it.
void PaintNeedle(IconPainter& p)
{
    // The needle turns about the cell's centre, which is also the sprite's pivot, so its short
    // tail reaches 0.1 below that point and the hub is painted over it afterwards.
    p.Fill(Grown(Polygon({{-0.04f, -0.1f}, {0.04f, -0.1f}, {0.008f, 0.78f}, {-0.008f, 0.78f}}), 0.012f),
           Color{0.98f, 0.45f, 0.1f, 1.0f});
    p.Fill(Circle({0.0f, 0.0f}, 0.1f), kWhite);
}

const PaintStep& ShapePaint(UiShape shape)
{
    // In the order of UiShape; as with the icons, the assertion below compares the count and not
    // the order.
    static const PaintStep steps[] = {PaintPanel, PaintCard, PaintButton, PaintPill, PaintPlain, PaintDisc, PaintDial, PaintNeedle};
    static_assert(std::size(steps) == static_cast<std::size_t>(UiShape::Count));
    return steps[static_cast<std::size_t>(shape)];
}

// Nine-slice borders (left, bottom, right, top) of the shapes that stretch.
Vector4 BorderOf(UiShape shape)
{
    // Counted in pixels from the cell's edge, and wide enough to hold the rounded corner: the
    // panel's 12 of inset and 24 of radius end at 36, inside its 40. A larger radius or inset
    // needs a larger border here. Shapes outside the list get zero borders.
    switch (shape) {
    case UiShape::Panel: return {40.0f, 40.0f, 40.0f, 40.0f};
    case UiShape::Card: return {20.0f, 20.0f, 20.0f, 20.0f};
    case UiShape::Button: return {26.0f, 26.0f, 26.0f, 26.0f};
    case UiShape::Pill: return {63.0f, 63.0f, 63.0f, 63.0f};
    default: return {};
    }
}

// Painting is a pure function of the picture, so each picture is painted once per run and every later atlas (a
// new engine for each drive) copies the kept pixels. `slot` names the picture: icons first, then the shapes.
const std::vector<Color32>& IconAtlasPaintedOnce(std::size_t slot, int size, const PaintStep& paint)
{
    // Static, so it outlives the engines. The key is the slot alone: a slot must mean the same
    // picture at the same size on every call, or a later caller gets pixels that don't match its
    // cell.
    static PaintedOnce<std::size_t> pictures;
    return pictures.Get(slot, [size, &paint] {
        IconPainter painter(size);
        paint(painter);
        return painter.Pixels();
    });
}

// Where one picture goes in the atlas: its corner, its side and what paints it.
struct IconAtlasCell {
    int x;
    int y;
    int size;
    // Icons use their enum value, shapes add the number of icons, so the two ranges can't collide
    // in the shared picture store.
    std::size_t slot;
    // Not owned; it must point at something that outlasts the texture's callback, as the static
    // step tables do.
    const PaintStep* paint;
};

// The whole atlas, each cell copied in as a block write of the texture would place it.
const std::vector<Color32>& IconAtlasCompose(const std::vector<IconAtlasCell>& cells, std::vector<Color32>& into)
{
    // Clears the whole buffer to transparent first, so unused cells and the corners around a
    // picture stay empty, and composing again into the same buffer starts afresh.
    into.assign(static_cast<std::size_t>(kAtlasPixels) * kAtlasPixels, Color32{0, 0, 0, 0});
    for (const IconAtlasCell& cell : cells) {
        const std::vector<Color32>& picture = IconAtlasPaintedOnce(cell.slot, cell.size, *cell.paint);
        // A cell that would cross the atlas edge, or a picture of the wrong size, is passed over
        // without an error and its area stays transparent. An overfull layout therefore shows up
        // as a blank sprite.
        const bool fits = cell.x >= 0 && cell.y >= 0 && cell.x + cell.size <= kAtlasPixels &&
                          cell.y + cell.size <= kAtlasPixels &&
                          picture.size() == static_cast<std::size_t>(cell.size) * static_cast<std::size_t>(cell.size);
        if (!fits) continue;
        for (int row = 0; row < cell.size; ++row) {
            const auto from = picture.begin() + static_cast<std::ptrdiff_t>(row) * cell.size;
            // Rows go in without flipping. A cell at x 128, y 128 writes its first row from 128 *
            // 1024 + 128 = 131200, and the next row starts 1024 further on.
            const auto to = into.begin() + static_cast<std::ptrdiff_t>(cell.y + row) * kAtlasPixels + cell.x;
            std::copy(from, from + cell.size, to);
        }
    }
    return into;
}

// Notes the cell for later painting and returns its sprite straight away; no pixel is made here.
// The address of `paint` is kept, so a temporary must not be passed.
std::shared_ptr<Sprite> PaintInto(std::vector<IconAtlasCell>& cells, const std::shared_ptr<Texture2D>& shared, int x,
                                  int y, int size, std::size_t slot, const PaintStep& paint, Vector4 border = {})
{
    cells.push_back({x, y, size, slot, &paint});
    // A texel in from the cell's edge, so a smoothed sample never takes in the neighbouring cell.
    const float inset = 1.0f;
    // A 128-pixel cell at the origin gives a rect from 1 to 127, 126 texels a side.
    const Rect rect(static_cast<float>(x) + inset, static_cast<float>(y) + inset, static_cast<float>(size) - 2.0f * inset,
                    static_cast<float>(size) - 2.0f * inset);
    // Borders are given from the cell's edge but apply to the trimmed rect, so 40 becomes 39. A
    // zero border is left alone, as it would otherwise turn negative.
    const Vector4 inner = border.sqrMagnitude() > 0.0f ? border - Vector4{inset, inset, inset, inset} : border;
    return Sprite::Create(shared, rect, {0.5f, 0.5f}, 100.0f, inner);
}
}  // namespace

// One atlas per engine, created on the first request and held by the engine from then on.
IconAtlas& IconAtlas::Of(Engine& engine)
{
    if (IconAtlas* atlas = engine.GetSystem<IconAtlas>()) return *atlas;
    return engine.AddSystem(std::make_unique<IconAtlas>());
}

void IconAtlas::RegisterInlineSprites(Engine& engine)
{
    const IconAtlas& atlas = Of(engine);
    const auto set = [&](const std::string& name, std::initializer_list<Icon> order) {
        auto sprites = std::make_shared<SpriteAsset>(name);
        // The name is the icon's enum number, not its place in the list: by the order of the paint
        // table Trophy comes first here but is named 19. Repeated icons are added again under the
        // same name, which keeps the places of those after them.
        for (Icon icon : order) sprites->Add(std::to_string(static_cast<int>(icon)), atlas.Get(icon));
        Resources::Of(engine).Register(name, sprites);
    };
    set("SpriteAtlas", {Icon::Trophy, Icon::Car, Icon::Gem, Icon::Coin, Icon::VideoToken, Icon::Check, Icon::Crash,
                        Icon::Stopwatch, Icon::Radar, Icon::Lock, Icon::Gift, Icon::Beacon, Icon::Coin});
    set("SpriteAtlas2", {Icon::Coin, Icon::Coin, Icon::Gem, Icon::Gem, Icon::Warning, Icon::VideoToken});
}

// The sprites are complete when this returns, though the texture has no painted pixels yet. The
// callback given to the texture takes the cell list by move and holds the pixel buffer through a
// shared pointer, so it needs nothing of this object later.
IconAtlas::IconAtlas() : atlas(std::make_shared<Texture2D>(kAtlasPixels, kAtlasPixels, TextureFormat::RGBA32, false))
{
    atlas->SetName("IconAtlas");
    atlas->SetWrapMode(TextureWrapMode::Clamp);
    atlas->SetFilterMode(FilterMode::Bilinear);
    // Gathers a record from each PaintInto call below and is moved away at the end, so further
    // pictures must be added before the callback is set.
    std::vector<IconAtlasCell> cells;
    int cell = 0;
    // Hands out cells row by row and steps the counter: cell 9 gives column 1, row 1, so x = 128
    // and y = 128.
    const auto next = [&cell](int& x, int& y) {
        x = (cell % kColumns) * kCellPixels;
        y = (cell / kColumns) * kCellPixels;
        ++cell;
    };
    for (std::size_t i = 0; i < icons.size(); ++i) {
        int x = 0, y = 0;
        next(x, y);
        icons[i] = PaintInto(cells, atlas, x, y, kCellPixels, i, IconPaint(static_cast<Icon>(i)));
    }
    // Rounds up to a full row: the 34 icons of the paint table end in row 4, so the counter goes
    // from 34 to 40.
    cell = ((cell + kColumns - 1) / kColumns) * kColumns;   // the shapes start a row of their own
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const UiShape shape = static_cast<UiShape>(i);
        // Skipped without taking a cell, because its double size wouldn't fit the grid; it is
        // placed after the loop.
        if (shape == UiShape::Dial) continue;
        int x = 0, y = 0;
        next(x, y);
        shapes[i] = PaintInto(cells, atlas, x, y, kCellPixels, icons.size() + i, ShapePaint(shape), BorderOf(shape));
    }
    // The first free row under the shapes: seven of them after cell 40 bring the counter to 47,
    // giving row 6 and y = 768. The dial's 256 pixels then end at 1024, the atlas's very edge.
    // Another row of icons or shapes would push it out, and composing would leave it blank.
    const int dialRow = ((cell + kColumns - 1) / kColumns) * kCellPixels;
    shapes[static_cast<std::size_t>(UiShape::Dial)] = PaintInto(cells, atlas, 0, dialRow, kDialPixels,
                                                                icons.size() + static_cast<std::size_t>(UiShape::Dial), ShapePaint(UiShape::Dial));
    // Painted when first drawn or read: a run that draws nothing never paints the atlas.
    atlas->SetPixelsWhenNeeded([cells = std::move(cells), pixels = std::make_shared<std::vector<Color32>>()]()
                                   -> const std::vector<Color32>& { return IconAtlasCompose(cells, *pixels); });
}

void PaintGemAt(IconPainter& p, Vector2 centre, float radius)
{
    // Scales corners of a gem of about unit size by the radius and moves them to the centre, so
    // the facets keep their proportions wherever it is drawn.
    const auto placed = [centre, radius](std::initializer_list<Vector2> corners) {
        std::vector<Vector2> points;
        for (const Vector2& corner : corners) points.push_back(centre + corner * radius);
        return Polygon(std::move(points));
    };
    // The dark outline comes first, then the lighter crown, the middle facet and the
    // half-transparent shine; they overlap, so reordering the fills would hide the facets.
    p.Fill(placed({{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.95f, 0.15f}, {0.0f, -0.88f}, {-0.95f, 0.15f}}),
           Color{0.12f, 0.55f, 0.92f, 1.0f});
    p.Fill(placed({{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.95f, 0.15f}, {-0.95f, 0.15f}}), Color{0.5f, 0.86f, 1.0f, 1.0f});
    p.Fill(placed({{-0.32f, 0.15f}, {0.32f, 0.15f}, {0.0f, -0.88f}}), Color{0.3f, 0.74f, 1.0f, 1.0f});
    p.Fill(placed({{-0.25f, 0.6f}, {0.25f, 0.6f}, {0.32f, 0.15f}, {-0.32f, 0.15f}}), Color{1.0f, 1.0f, 1.0f, 0.45f});
}
