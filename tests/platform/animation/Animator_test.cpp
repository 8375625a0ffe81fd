#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineHarness.h"
#include "platform/animator.h"

namespace {

constexpr float kFrame = 0.125f;   // a binary fraction: the summed times stay exact

// Writes "enter:<state>" / "exit:<state>" with the "Open" bool as it reads at that moment.
class StateLog final : public StateMachineBehaviour {
public:
    explicit StateLog(std::vector<std::string>& lines) : log(lines) {}
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override { Write("enter", animator, state); }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override { Write("exit", animator, state); }

private:
    void Write(const char* what, Animator& animator, const AnimatorStateInfo& state)
    {
        log.push_back(std::string(what) + ":" + state.name + (animator.GetBool("Open") ? "+" : ""));
    }
    std::vector<std::string>& log;
};

// Registers the two operations its animations call by name.
class Receiver final : public Component {
public:
    std::vector<std::string> calls;
    Receiver()
    {
        RegisterOperation("ThrowConfetti", [this] { calls.push_back("ThrowConfetti"); });
        RegisterOperation("NextSound", [this] { calls.push_back("NextSound"); });
    }
};

// Answers by overriding the message hook instead.
class Stopper final : public Component {
public:
    bool OnMessage(std::string_view message) override
    {
        if (message != "Stop") return false;
        GetComponent<Animator>()->SetEnabled(false);
        return true;
    }
};

std::shared_ptr<AnimationClip> SlideClip(float fromX, float toX, float seconds)
{
    auto clip = std::make_shared<AnimationClip>();
    TransformCurveBinding slide;
    slide.property = AnimatedTransformProperty::LocalPosition;
    slide.curve.x = AnimationCurve::Linear(0.0f, fromX, seconds, toX);
    clip->transformCurves.push_back(std::move(slide));
    return clip;
}

// A door: "Closed" slides to x 0, "Open" slides to x 2 over 1 s; the bool "Open" switches between them.
std::shared_ptr<AnimatorController> DoorController(std::vector<std::string>& log)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"Open", AnimatorParameterType::Bool}};
    auto behaviour = std::make_shared<StateLog>(log);
    controller->states.push_back({"Closed", SlideClip(2.0f, 0.0f, 1.0f), 1.0f, false, {behaviour}});
    controller->states.push_back({"Open", SlideClip(0.0f, 2.0f, 1.0f), 1.0f, false, {behaviour}});
    controller->transitions = {{"Closed", "Open", {{"Open", true}}}, {"Open", "Closed", {{"Open", false}}}};
    return controller;
}

// "Idle" (empty) until a trigger starts the 2 s "City_Airport" fly-over, which returns to "Idle" at its end.
std::shared_ptr<AnimatorController> FlyOverController(std::vector<std::string>& log)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"City_Airport", AnimatorParameterType::Trigger}, {"Garage", AnimatorParameterType::Trigger}};
    auto behaviour = std::make_shared<StateLog>(log);
    controller->states.push_back({"Idle", nullptr, 1.0f, false, {}});
    controller->states.push_back({"City_Airport", SlideClip(0.0f, 20.0f, 2.0f), 1.0f, false, {behaviour}});
    controller->transitions = {{"", "City_Airport", {{"City_Airport"}}},
                               {"City_Airport", "Idle", {}, true, 1.0f}};
    return controller;
}

struct AnimatorFixture {
    EngineHarness harness;
    Animator& animator = harness.Spawn<Animator>();
    std::vector<std::string> log;

    void Run(int frames) { harness.frames(frames, kFrame); }
    float x() const { return animator.transform().localPosition().x; }
};

TEST(Animator, BoolDrivesStatesWithEnterAndExitCallsInTheAnimationPass)
{
    AnimatorFixture fixture;
    fixture.animator.controller = DoorController(fixture.log);
    fixture.Run(1);
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"enter:Closed"}));   // the default state, at the first evaluation
    fixture.Run(8);
    EXPECT_FLOAT_EQ(fixture.x(), 0.0f);

    fixture.animator.SetBool("Open", true);
    EXPECT_EQ(fixture.log.size(), 1u);   // nothing changes inside the call
    EXPECT_TRUE(fixture.animator.GetBool("Open"));
    fixture.Run(1);
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"enter:Closed", "exit:Closed+", "enter:Open+"}));
    EXPECT_TRUE(fixture.animator.GetCurrentAnimatorStateInfo(0).IsName("Open"));
    fixture.Run(4);
    EXPECT_FLOAT_EQ(fixture.x(), 1.0f);   // halfway through the 1 s opening
    fixture.Run(10);
    EXPECT_FLOAT_EQ(fixture.x(), 2.0f);   // held at the end
    EXPECT_EQ(fixture.log.size(), 3u);    // a bool that stays set does not re-enter its state

    fixture.animator.SetBool("Open", false);
    fixture.Run(1);
    EXPECT_EQ(fixture.log.back(), "enter:Closed");
    EXPECT_FLOAT_EQ(fixture.x(), 2.0f);
}

TEST(Animator, TriggerIsConsumedByTheTransitionItFiresAndExitTimeEndsTheState)
{
    AnimatorFixture fixture;
    fixture.animator.controller = FlyOverController(fixture.log);
    fixture.Run(2);
    fixture.animator.SetTrigger("Garage");   // no transition uses it: stays set, changes nothing
    fixture.animator.SetTrigger("City_Airport");
    fixture.Run(1);
    const AnimatorStateInfo& state = fixture.animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(state.name, "City_Airport");
    EXPECT_FLOAT_EQ(state.length, 2.0f);
    EXPECT_FLOAT_EQ(state.normalizedTime, 0.0f);
    fixture.Run(8);
    EXPECT_FLOAT_EQ(fixture.animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(fixture.x(), 10.0f);
    fixture.Run(8);
    // Left at its end: its last pose stays, the exit call came once and the consumed trigger did not restart it.
    EXPECT_EQ(fixture.animator.GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_FLOAT_EQ(fixture.x(), 20.0f);
    fixture.Run(8);
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"enter:City_Airport", "exit:City_Airport"}));
}

TEST(Animator, PlayAtNormalisedTimeWithSpeedZeroFreezesThePose)
{
    AnimatorFixture fixture;
    auto controller = FlyOverController(fixture.log);
    float fieldOfView = 0.0f;
    controller->states[1].clip->floatCurves.push_back(
        {"Rig/Lens", AnimationCurve::Linear(0.0f, 60.0f, 2.0f, 40.0f), [&fieldOfView](GameObject& target, float value) {
             if (target.name() == "Lens") fieldOfView = value;
         }});
    GameObject& rig = fixture.harness->CreateGameObject("Rig", fixture.animator.transform());
    fixture.harness->CreateGameObject("Lens", rig.transform());
    fixture.animator.controller = controller;
    fixture.animator.SetTrigger("City_Airport");
    fixture.Run(4);
    fixture.animator.speed = 0.0f;
    fixture.animator.Play("City_Airport", 0, 0.9f);
    fixture.Run(20);
    EXPECT_FLOAT_EQ(fixture.x(), 18.0f);
    EXPECT_FLOAT_EQ(fieldOfView, 42.0f);
    EXPECT_FLOAT_EQ(fixture.animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f);
    // Playing the state it is in only moves its time: no exit and enter.
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"enter:City_Airport"}));

    fixture.animator.Play("City_Airport", 1, 0.5f);   // no such layer
    fixture.animator.Play("Nowhere", 0, 0.5f);
    fixture.animator.SetTrigger("Open");              // no such parameter
    fixture.animator.SetBool("Garage", true);         // a trigger, not a bool
    fixture.Run(2);
    EXPECT_FLOAT_EQ(fixture.x(), 18.0f);
    EXPECT_EQ(fixture.animator.GetCurrentAnimatorStateInfo(0).name, "City_Airport");
}

TEST(Animator, RunsOnScaledGameTimeTimesBothSpeeds)
{
    AnimatorFixture fixture;
    auto controller = DoorController(fixture.log);
    controller->states[1].speed = 2.0f;
    fixture.animator.controller = controller;
    fixture.harness.SetTimeScale(0.5f);
    fixture.animator.SetBool("Open", true);
    fixture.Run(1);   // ends in "Open" at its start
    fixture.animator.speed = 0.5f;
    fixture.Run(4);   // 4 frames × 0.0625 s of game time × state speed 2 × animator speed 0.5
    EXPECT_FLOAT_EQ(fixture.animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(fixture.x(), 0.5f);
}

TEST(Animator, DisablingDropsTheStateAndEnablingStartsAfresh)
{
    AnimatorFixture fixture;
    fixture.animator.controller = DoorController(fixture.log);
    fixture.animator.SetBool("Open", true);
    fixture.Run(3);
    fixture.animator.SetEnabled(false);
    fixture.Run(4);
    // No exit call on disabling.
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"enter:Closed+", "exit:Closed+", "enter:Open+"}));
    EXPECT_EQ(fixture.animator.GetCurrentAnimatorStateInfo(0).name, "");

    fixture.animator.SetEnabled(true);
    EXPECT_FALSE(fixture.animator.GetBool("Open"));   // parameters back at their defaults
    fixture.Run(1);
    EXPECT_EQ(fixture.log.back(), "enter:Closed");
}

struct EventCase {
    const char* label;
    bool loop;
    int frames;
    std::vector<std::string> calls;
};

TEST(Animator, EventsCallNamedOperationsOfComponentsOnTheObject)
{
    // Events at 0 and at the clip's end (0.5 s), listed out of order; frames of 0.125 s.
    const EventCase cases[] = {
        {"first frame fires the start", false, 1, {"NextSound"}},
        {"held clip fires its end once", false, 12, {"NextSound", "ThrowConfetti"}},
        {"looping clip fires per pass", true, 9, {"NextSound", "ThrowConfetti", "NextSound", "ThrowConfetti",
                                                  "NextSound"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        AnimatorFixture fixture;
        Receiver& receiver = fixture.animator.gameObject().AddComponent<Receiver>();
        auto clip = std::make_shared<AnimationClip>();
        clip->events = {{0.5f, "ThrowConfetti"}, {0.0f, "NextSound"}, {0.25f, "NoOneListens"}};
        auto controller = std::make_shared<AnimatorController>();
        controller->states.push_back({"Card", clip, 1.0f, c.loop, {}});
        fixture.animator.controller = controller;
        fixture.Run(c.frames);
        EXPECT_EQ(receiver.calls, c.calls);
    }
}

TEST(Animator, AnEventThatDisablesTheAnimatorEndsItsStep)
{
    AnimatorFixture fixture;
    fixture.animator.gameObject().AddComponent<Stopper>();
    Receiver& receiver = fixture.animator.gameObject().AddComponent<Receiver>();
    auto clip = SlideClip(0.0f, 4.0f, 1.0f);
    clip->events = {{0.25f, "Stop"}, {0.25f, "NextSound"}};
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Move", clip, 1.0f, false, {}});
    fixture.animator.controller = controller;
    fixture.Run(4);
    EXPECT_FALSE(fixture.animator.enabled());
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_FLOAT_EQ(fixture.x(), 0.5f);   // the pose of the frame before; the stopping step moved nothing
}

TEST(Animator, RegisteredOperationsAnswerMessagesAndBroadcasts)
{
    EngineHarness harness;
    Receiver& receiver = harness.Spawn<Receiver>();
    Receiver& inner = harness->CreateGameObject("Child", receiver.transform()).AddComponent<Receiver>();
    receiver.gameObject().BroadcastMessage("ThrowConfetti");
    EXPECT_TRUE(receiver.OnMessage("NextSound"));
    EXPECT_FALSE(receiver.OnMessage("Unknown"));
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"ThrowConfetti", "NextSound"}));
    EXPECT_EQ(inner.calls, (std::vector<std::string>{"ThrowConfetti"}));
}

}  // namespace
