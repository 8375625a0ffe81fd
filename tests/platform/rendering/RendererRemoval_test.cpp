// Renderers leaving the world in bursts, coming back, and leaving during a pass: what the world draws and which
// visibility hooks it calls, in which order, come out as in a world built afresh with the renderers left.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "RenderFixture.h"

namespace {

// In view, beside the view in the same cell of the still-renderer grid, and behind the camera.
const Vector3 kSpots[] = {{0, 0, 5}, {30, 0, 5}, {0, 0, -40}};
const Vector3 kInView = kSpots[0];
constexpr int kCubes = 40;

// Journals its object's visibility hooks; the first became-visible switches the renderers given off.
class RemovalJournal : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::vector<Renderer*> offWhenSeen;

protected:
    void OnBecameVisible() override
    {
        lines->push_back(name() + " visible");
        for (Renderer* renderer : offWhenSeen) renderer->SetEnabled(false);
        offWhenSeen.clear();
    }
    void OnBecameInvisible() override { lines->push_back(name() + " invisible"); }
};

// On the camera: switches the renderers given off after the camera drew.
class PostRenderSwitch : public Component {
public:
    std::vector<Renderer*> off;

protected:
    void OnPostRender() override
    {
        for (Renderer* renderer : off) renderer->SetEnabled(false);
        off.clear();
    }
};

// Cubes numbered 0..kCubes-1, all drawn at the same distance so that draw order is list order.
struct RemovalScene {
    RenderFixture scene;
    std::vector<std::string> lines;
    std::shared_ptr<Material> grey;
    std::vector<MeshRenderer*> cubes = std::vector<MeshRenderer*>(kCubes, nullptr);
    PostRenderSwitch* postRender = nullptr;

    explicit RemovalScene(bool screenWatched)
    {
        scene.world->SetScreenWatched(screenWatched);
        postRender = &scene.AddCamera("Camera").gameObject().AddComponent<PostRenderSwitch>();
        grey = scene.NewMaterial("Grey");
    }

    void Add(int number, const Vector3& at)
    {
        MeshRenderer& cube = scene.AddCube("C" + std::to_string(number), at, grey);
        cube.gameObject().AddComponent<RemovalJournal>().lines = &lines;
        cubes[static_cast<std::size_t>(number)] = &cube;
    }

    std::vector<std::string> Drawn() const
    {
        std::vector<std::string> names;
        if (const RecordedView* view = scene.ViewOf("Camera")) {
            for (const RecordedDraw& draw : view->draws) names.push_back(draw.objectName);
        }
        return names;
    }

    std::vector<bool> Visibility(const std::vector<int>& numbers) const
    {
        std::vector<bool> seen;
        for (const int n : numbers) seen.push_back(cubes[static_cast<std::size_t>(n)]->isVisible());
        return seen;
    }
};

// The world's list as it should stand: the renderers left, in order, and where each cube is.
struct RemovalModel {
    std::vector<int> order;
    std::vector<Vector3> at;

    void Drop(const std::vector<int>& numbers)
    {
        for (const int n : numbers) std::erase(order, n);
    }
};

struct RemovalStep {
    const char* what;
    std::vector<int> off;
    std::vector<int> on;
    std::vector<int> offAfterDrawing;   // by the camera's post-render hook
    int comesIntoView = -1;             // its became-visible hook switches offWhenSeen off
    std::vector<int> offWhenSeen;
};

void Apply(const RemovalStep& step, RemovalScene& world, RemovalModel& model)
{
    const auto cube = [&world](int n) { return world.cubes[static_cast<std::size_t>(n)]; };
    for (const int n : step.off) cube(n)->SetEnabled(false);
    model.Drop(step.off);
    for (const int n : step.on) {
        cube(n)->SetEnabled(true);
        model.order.push_back(n);
    }
    for (const int n : step.offAfterDrawing) world.postRender->off.push_back(cube(n));
    model.Drop(step.offAfterDrawing);
    if (step.comesIntoView >= 0) {
        MeshRenderer* mover = cube(step.comesIntoView);
        for (const int n : step.offWhenSeen) mover->GetComponent<RemovalJournal>()->offWhenSeen.push_back(cube(n));
        mover->transform().SetPosition(kInView);
        model.at[static_cast<std::size_t>(step.comesIntoView)] = kInView;
        model.Drop(step.offWhenSeen);
    }
    world.scene.harness.frames(1);
}

// The even cubes left go on to the next spot; the odd ones stay still in the grid.
void MoveOn(RemovalScene& world, RemovalModel& model)
{
    for (const int n : model.order) {
        if (n % 2 != 0) continue;
        Vector3& at = model.at[static_cast<std::size_t>(n)];
        const std::size_t spot = static_cast<std::size_t>(std::find(std::begin(kSpots), std::end(kSpots), at) - kSpots);
        at = kSpots[(spot + 1) % std::size(kSpots)];
        world.cubes[static_cast<std::size_t>(n)]->transform().SetPosition(at);
    }
}

void ExpectSameFrames(RemovalScene& world, RemovalModel& model, bool screenWatched)
{
    RemovalScene fresh(screenWatched);
    for (const int n : model.order) fresh.Add(n, model.at[static_cast<std::size_t>(n)]);
    RemovalModel freshModel = model;
    for (const int moves : {0, 1, 2, 3}) {
        SCOPED_TRACE(moves);
        if (moves > 0) {
            MoveOn(world, model);
            MoveOn(fresh, freshModel);
        }
        world.lines.clear();
        fresh.lines.clear();
        world.scene.harness.frames(1);
        fresh.scene.harness.frames(1);
        if (moves > 0) {
            EXPECT_EQ(world.lines, fresh.lines);
        }
        EXPECT_EQ(world.Drawn(), fresh.Drawn());
        EXPECT_EQ(world.Visibility(model.order), fresh.Visibility(model.order));
    }
}

}  // namespace

TEST(RendererRemoval, BurstsReturnsAndRemovalsMidPassLeaveTheOrderOfAFreshWorld)
{
    const RemovalStep steps[] = {
        {"two leave", {3, 10}, {}, {}},
        {"one comes back as three more leave", {0, 17, 39}, {10}, {}},
        {"a burst and two returns in one frame", {5, 6, 7}, {3, 17}, {}},
        {"the camera's post-render hook switches three off", {}, {}, {8, 22, 10}},
        {"a cube coming into view switches one before it and one after it off", {}, {}, {}, 1, {2, 30}},
        {"most leave at once and one comes back", {4, 9, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 23, 24, 25}, {39}, {}},
    };
    for (const bool screenWatched : {true, false}) {
        SCOPED_TRACE(screenWatched ? "drawn" : "only culled");
        RemovalScene world(screenWatched);
        RemovalModel model;
        for (int n = 0; n < kCubes; ++n) {
            model.order.push_back(n);
            model.at.push_back(kSpots[n % 3]);
            world.Add(n, model.at.back());
        }
        world.scene.harness.frames(1);
        for (const RemovalStep& step : steps) {
            SCOPED_TRACE(step.what);
            Apply(step, world, model);
            ExpectSameFrames(world, model, screenWatched);
        }
        if (screenWatched) {
            EXPECT_NE(world.Drawn(), std::vector<std::string>{});
        }
    }
}
