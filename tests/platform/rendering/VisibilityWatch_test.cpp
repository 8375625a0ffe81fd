// Frames that draw nothing look only at the renderers whose visibility is watched: what the hooks and
// isVisible() give must be what a drawing frame gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"

namespace {

// Journals its object's visibility hooks.
class VisibilityJournal : public Component {
public:
    std::vector<std::string>* lines = nullptr;

protected:
    void OnBecameVisible() override { lines->push_back(name() + " visible"); }
    void OnBecameInvisible() override { lines->push_back(name() + " invisible"); }
};

// Reads its object's renderer's visibility every frame, as a prop that turns only while seen.
class VisibilityReader : public Component {
public:
    std::vector<std::string>* lines = nullptr;

protected:
    bool ReadsVisibility() const override { return true; }
    void Update() override
    {
        if (GetComponent<Renderer>()->isVisible()) lines->push_back(name() + " seen");
    }
};

// On the camera: asks a renderer nobody else watches while the frame is being drawn.
class MidFrameAsker : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    Renderer* asked = nullptr;

protected:
    void OnPostRender() override { lines->push_back(asked->isVisible() ? "asked: seen" : "asked: unseen"); }
};

// One scene built twice, in a world whose screen is drawn and in one whose screen nobody looks at.
struct VisibilityScene {
    RenderFixture scene;
    std::vector<std::string> lines;
    Camera* side = nullptr;
    LODGroup* group = nullptr;

    explicit VisibilityScene(bool screenWatched)
    {
        scene.world->SetScreenWatched(screenWatched);
        scene.AddCamera("Screen");
        side = &scene.AddCamera("Side", {50, 0, -10});
        side->SetCullingMask(~LayerBit(9));
        Listen(Cube("Mover", {0, 0, 5}));
        Listen(Cube("Layered", {50, 0, 5})).gameObject().SetLayer(9);
        Listen(Cube("Still", {1, 1, 8}));
        Listen(Cube("Bare", {-1, 0, 5}));
        Cube("Unwatched", {0, 1, 5});
        Cube("UnwatchedAside", {200, 0, 5});
        Cube("LateListener", {0, -1, 5});
        Cube("Asked", {1, -1, 5});
        MeshRenderer& read = Cube("Read", {2, 0, 5});
        read.gameObject().AddComponent<VisibilityReader>().lines = &lines;

        GameObject& root = scene.engine().CreateGameObject("Tree");
        root.transform().SetPosition({-2, 0, 5});
        group = &root.AddComponent<LODGroup>();
        MeshRenderer& high = Listen(Cube("High", {-2, 0, 5}));
        MeshRenderer& low = Listen(Cube("Low", {-2, 0, 5}));
        high.transform().SetParent(&root.transform());
        low.transform().SetParent(&root.transform());
        group->SetLODs({{0.3f, 0.0f, {Ref<Renderer>(high)}}, {0.01f, 0.0f, {Ref<Renderer>(low)}}});
        group->SetSize(2.0f);
    }

    MeshRenderer& Cube(const std::string& name, const Vector3& at)
    {
        return scene.AddCube(name, at, scene.NewMaterial("Grey"));
    }

    MeshRenderer& Listen(MeshRenderer& renderer)
    {
        renderer.gameObject().AddComponent<VisibilityJournal>().lines = &lines;
        return renderer;
    }

    MeshRenderer& Find(const std::string& name)
    {
        return *scene.engine().Find(name)->GetComponent<MeshRenderer>();
    }
};

using SceneStep = std::function<void(VisibilityScene&)>;

void MoveTo(VisibilityScene& s, const char* name, Vector3 at) { s.Find(name).transform().SetPosition(at); }

// The changes a frame may bring, each applied to both scenes before the next frame.
const std::vector<std::pair<const char*, SceneStep>>& SceneSteps()
{
    static const std::vector<std::pair<const char*, SceneStep>> steps = {
        {"nothing changes", [](VisibilityScene&) {}},
        {"the mover goes behind the camera", [](VisibilityScene& s) { MoveTo(s, "Mover", {0, 0, -30}); }},
        {"the mover comes back", [](VisibilityScene& s) { MoveTo(s, "Mover", {0, 0, 6}); }},
        {"the layered cube leaves the layer the side camera skips",
         [](VisibilityScene& s) { s.Find("Layered").gameObject().SetLayer(0); }},
        {"the bare cube loses its material", [](VisibilityScene& s) { s.Find("Bare").SetSharedMaterials({}); }},
        {"the tree moves away: its low level shows", [](VisibilityScene& s) { s.group->transform().SetPosition({-2, 0, 60}); }},
        {"the unwatched cube moves off", [](VisibilityScene& s) { MoveTo(s, "Unwatched", {0, 1, -40}); }},
        {"a listener joins a cube already culled",
         [](VisibilityScene& s) { s.Listen(s.Find("LateListener")); }},
        {"the late listener's cube goes behind", [](VisibilityScene& s) { MoveTo(s, "LateListener", {0, -1, -40}); }},
        {"the screen camera's script asks a cube during the frame",
         [](VisibilityScene& s) {
             MidFrameAsker& asker = s.scene.engine().Find("Screen")->AddComponent<MidFrameAsker>();
             asker.lines = &s.lines;
             asker.asked = &s.Find("Asked");
         }},
        {"the asked cube goes behind", [](VisibilityScene& s) { MoveTo(s, "Asked", {1, -1, -40}); }},
        {"the side camera sees everything", [](VisibilityScene& s) { s.side->SetCullingMask(~0u); }},
        {"the read cube is switched off", [](VisibilityScene& s) { s.Find("Read").SetEnabled(false); }},
        {"the read cube is back", [](VisibilityScene& s) { s.Find("Read").SetEnabled(true); }},
        {"the tree comes near", [](VisibilityScene& s) { s.group->transform().SetPosition({-2, 0, 3}); }},
        {"the bare cube gets a material again",
         [](VisibilityScene& s) { s.Find("Bare").SetSharedMaterial(s.scene.NewMaterial("Grey")); }},
        {"the still cube goes aside", [](VisibilityScene& s) { MoveTo(s, "Still", {300, 0, 8}); }},
    };
    return steps;
}

void ExpectSameVisibility(VisibilityScene& drawn, VisibilityScene& culled, const char* name)
{
    EXPECT_EQ(drawn.Find(name).isVisible(), culled.Find(name).isVisible()) << name;
}

std::vector<std::string> LinesOf(const std::string& name, const std::vector<std::string>& lines)
{
    std::vector<std::string> own;
    for (const std::string& line : lines) {
        if (line.starts_with(name + " ")) own.push_back(line);
    }
    return own;
}

}  // namespace

// Every hook, in its order, and every watched renderer's visibility come out as in a drawing frame, through
// moves, layers, materials, LOD levels, a late listener and a renderer switched off and on.
TEST(VisibilityWatch, FramesThatDrawNothingHookAndReadAsDrawnFrames)
{
    VisibilityScene drawn(true);
    VisibilityScene culled(false);
    for (const auto& [what, step] : SceneSteps()) {
        SCOPED_TRACE(what);
        step(drawn);
        step(culled);
        drawn.scene.harness.frames(2);
        culled.scene.harness.frames(2);
        EXPECT_EQ(culled.lines, drawn.lines);
        for (const char* name : {"Mover", "Layered", "Still", "Bare", "High", "Low", "Read"}) {
            ExpectSameVisibility(drawn, culled, name);
        }
    }
    EXPECT_NE(drawn.lines, std::vector<std::string>{});
}

// A renderer nothing watches is left out of frames that draw nothing; its first isVisible() works the answer
// out from the last frame's cameras, whichever state the steps before left it in.
TEST(VisibilityWatch, TheFirstAskOfAnUnwatchedRendererGivesTheDrawnAnswer)
{
    const std::size_t count = SceneSteps().size();
    for (std::size_t last = 0; last < count; ++last) {
        SCOPED_TRACE(SceneSteps()[last].first);
        VisibilityScene drawn(true);
        VisibilityScene culled(false);
        for (std::size_t i = 0; i <= last; ++i) {
            SceneSteps()[i].second(drawn);
            SceneSteps()[i].second(culled);
            drawn.scene.harness.frames(1);
            culled.scene.harness.frames(1);
        }
        for (const char* name : {"Unwatched", "UnwatchedAside", "LateListener"}) ExpectSameVisibility(drawn, culled, name);
        // Asked once, they are watched: later frames keep them as a drawn frame does.
        MoveTo(drawn, "UnwatchedAside", {0, 2, 5});
        MoveTo(culled, "UnwatchedAside", {0, 2, 5});
        drawn.scene.harness.frames(1);
        culled.scene.harness.frames(1);
        for (const char* name : {"Unwatched", "UnwatchedAside"}) ExpectSameVisibility(drawn, culled, name);
    }
}

// Whichever way a listener reaches the object (before or after its renderer, through a copy of a template),
// the renderer is watched from the start.
TEST(VisibilityWatch, AListenerAddedAnyWayHearsTheFirstFrame)
{
    struct Case {
        const char* name;
        std::function<MeshRenderer&(VisibilityScene&)> build;
    };
    const Case cases[] = {
        {"listener after the renderer", [](VisibilityScene& s) -> MeshRenderer& { return s.Listen(s.Cube("New", {0, 0, 4})); }},
        {"listener before the renderer",
         [](VisibilityScene& s) -> MeshRenderer& {
             GameObject& object = s.scene.engine().CreateGameObject("New");
             object.transform().SetPosition({0, 0, 4});
             object.AddComponent<VisibilityJournal>().lines = &s.lines;
             object.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
             MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
             renderer.SetSharedMaterial(s.scene.NewMaterial("Grey"));
             return renderer;
         }},
        {"a template with a listener",
         [](VisibilityScene& s) -> MeshRenderer& {
             s.scene.engine().RegisterTemplate("Lit", [&s](GameObject& root) {
                 root.AddComponent<VisibilityJournal>().lines = &s.lines;
                 root.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
                 root.AddComponent<MeshRenderer>().SetSharedMaterial(s.scene.NewMaterial("Grey"));
             });
             GameObject* copy = s.scene.engine().Instantiate("Lit", {Vector3(0, 0, 4), std::nullopt});
             copy->SetName("New");
             return *copy->GetComponent<MeshRenderer>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisibilityScene culled(false);
        culled.scene.harness.frames(1);
        culled.lines.clear();
        MeshRenderer& renderer = c.build(culled);
        culled.scene.harness.frames(1);
        EXPECT_EQ(LinesOf("New", culled.lines), std::vector<std::string>{"New visible"});
        renderer.transform().SetPosition({0, 0, -60});
        culled.scene.harness.frames(1);
        EXPECT_EQ(LinesOf("New", culled.lines), (std::vector<std::string>{"New visible", "New invisible"}));
    }
}

// A renderer switched off leaves the list where it stood and comes back at its end: hooks follow that order,
// and each renderer's marks stay its own, in frames that draw and in frames that do not.
TEST(VisibilityWatch, RenderersSwitchedOffAndOnKeepTheirOwnMarksInTheListsOrder)
{
    const Vector3 inView{0, 0, 5};
    const Vector3 behind{0, 0, -40};
    for (const bool screenWatched : {true, false}) {
        SCOPED_TRACE(screenWatched ? "drawn" : "only culled");
        RenderFixture scene;
        scene.world->SetScreenWatched(screenWatched);
        scene.AddCamera("Camera");
        std::vector<std::string> lines;
        std::vector<MeshRenderer*> cubes;
        for (const char* name : {"A", "B", "C", "D"}) {
            const bool seen = name[0] == 'A' || name[0] == 'C';
            cubes.push_back(&scene.AddCube(name, seen ? inView : behind, scene.NewMaterial("Grey")));
            cubes.back()->gameObject().AddComponent<VisibilityJournal>().lines = &lines;
        }
        scene.harness.frames(1);
        cubes[2]->SetEnabled(false);
        cubes[1]->transform().SetPosition(inView);
        scene.harness.frames(1);
        cubes[2]->SetEnabled(true);
        cubes[3]->transform().SetPosition(inView);
        scene.harness.frames(1);
        EXPECT_EQ(lines, (std::vector<std::string>{"A visible", "C visible", "B visible", "D visible", "C visible"}));
        lines.clear();
        for (MeshRenderer* cube : cubes) cube->transform().SetPosition(behind);
        scene.harness.frames(1);
        EXPECT_EQ(lines, (std::vector<std::string>{"A invisible", "B invisible", "D invisible", "C invisible"}));
    }
}
