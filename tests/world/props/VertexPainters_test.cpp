// Vertex-colour painters: what gets painted when, and the 8-bit conversion of the wind variant.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "world/props/VertexPropPainter.h"
#include "world/props/VertexPropPainter_Wind.h"

namespace {
// A painter (inactive until asked) over one box mesh shared with nobody else.
template <class Painter>
struct PaintRig {
    PaintRig()
    {
        object = &game->CreateGameObject("Prop");
        // The object is switched off before the painter joins it, so the painter's start-up hooks
        // wait for SetActive(true). That gives a test the time to set PropColors first, and
        // activation then triggers the automatic paint.
        object->SetActive(false);
        MeshBuilder box;
        box.AddBeveledBox(Vector3::zero(), Vector3::one(), 0.0f);
        filter = &object->AddComponent<MeshFilter>();
        filter->SetSharedMesh(box.Build("Box"));
        painter = &object->AddComponent<Painter>();
        painter->meshesToPaint = {&object->AddComponent<MeshRenderer>()};
    }
    Color32 FirstColour() { return filter->mesh()->colors32().at(0); }

    GameHarness game;
    GameObject* object = nullptr;
    MeshFilter* filter = nullptr;
    Painter* painter = nullptr;
};
}  // namespace

TEST(VertexPainters, ManualPaintsRepaintOnANewIdOnlyAndOnlyOnceRespectsAnAutomaticPaint)
{
    PaintRig<VertexPropPainter> rig;
    rig.painter->PropColors = {Color(0.0f, 0.0f, 1.0f, 1.0f)};
    rig.object->SetActive(true);
    EXPECT_TRUE(rig.painter->alreadyPainted);
    EXPECT_EQ(rig.FirstColour().b, 255);

    // The third argument asks for a single paint at most. Activation has already painted the box
    // blue, so this red paint is refused even though id 3 is new.
    rig.painter->PaintManualy(Color(1.0f, 0.0f, 0.0f, 1.0f), 3, true);
    EXPECT_EQ(rig.FirstColour().b, 255) << "only once: the automatic paint counts";
    rig.painter->PaintManualy(Color(1.0f, 0.0f, 0.0f, 1.0f), 3);
    EXPECT_EQ(rig.FirstColour().r, 255);
    // Wiping the colours behind the painter's back makes a repaint visible: red would jump from 0
    // to 255 if one of the next two calls painted.
    rig.filter->mesh()->SetColors(std::vector<Color>(static_cast<std::size_t>(rig.filter->mesh()->vertexCount()), Color::clear()));
    rig.painter->PaintManualy(Color(1.0f, 0.0f, 0.0f, 1.0f), 3);
    EXPECT_EQ(rig.FirstColour().r, 0) << "the same id again paints nothing";
    rig.painter->PaintAlphaValue(1.0f);
    EXPECT_EQ(rig.FirstColour().r, 0) << "the alpha in force paints nothing";
    // A changed alpha repaints the whole colour, which is why the wiped red returns to 255 as
    // well. Alpha 0.5 becomes 127.5 on the 0 to 255 scale and is stored as 128.
    rig.painter->PaintAlphaValue(0.5f);
    EXPECT_EQ(rig.FirstColour().r, 255);
    EXPECT_EQ(rig.FirstColour().a, 128);
}

TEST(VertexPainters, AnEmptyPaletteLeavesThePlainPainterAloneAndPaintsTheWindOneWhite)
{
    PaintRig<VertexPropPainter> plain;
    plain.object->SetActive(true);
    EXPECT_FALSE(plain.painter->alreadyPainted);

    PaintRig<VertexPropPainter_Wind> wind;
    wind.object->SetActive(true);
    const Color32 white = wind.FirstColour();
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.g, 255);
    EXPECT_EQ(white.a, 255);
}

TEST(VertexPainters, WindChannelsRoundToEightBitsHalvesToEven)
{
    struct Case { float channel; int byte; };
    // 0.5 * 255 = 127.5 is a tie and goes to the even 128, while 0.501 gives 127.755 and simply
    // rounds up. Channels outside 0 to 1 are clamped: 1.2 ends at 255 and -0.3 at 0.
    for (const Case c : {Case{0.5f, 128}, Case{0.501f, 128}, Case{1.2f, 255}, Case{-0.3f, 0}, Case{0.0f, 0}}) {
        EXPECT_EQ(VertexPropPainter_Wind::ToByte(c.channel), c.byte) << c.channel;
    }
}
