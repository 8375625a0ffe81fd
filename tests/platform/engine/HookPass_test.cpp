// The fixed-step, frame and late-frame passes visit only the components whose class overrides the hook; these
// tests pin that the order and the mid-pass changes are those of one walk over every component.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineHarness.h"

namespace {
// Where components write their notes; they have no link to the fixture, so the pointer is shared.
// It is set only while a test runs, and Note does not check it, so a hook that calls Note must not
// run outside that time.
std::vector<std::string>* journal = nullptr;

class Labelled : public Component {
public:
    explicit Labelled(std::string name) : label(std::move(name)) {}
    std::string label;
    void Note(const char* hook) { journal->push_back(label + "." + hook); }
};

class AllPasses : public Labelled {
public:
    using Labelled::Labelled;
    // Runs at the end of Update, which lets a test change the scene in the middle of the frame
    // pass.
    std::function<void()> onUpdate;

protected:
    void FixedUpdate() override { Note("Fixed"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("Late"); }
};

class LateOnly : public Labelled {
public:
    using Labelled::Labelled;

protected:
    void LateUpdate() override { Note("Late"); }
};

class FixedOnly : public Labelled {
public:
    using Labelled::Labelled;

protected:
    void FixedUpdate() override { Note("Fixed"); }
};

// Inherits every pass hook from its base without declaring one.
class Inheriting : public AllPasses {
public:
    using AllPasses::AllPasses;
};

// Its override only forwards to Component's empty one: it is still an override.
class ForwardingToBase : public Labelled {
public:
    using Labelled::Labelled;

protected:
    void Update() override
    {
        Note("Update");
        Component::Update();
    }
};

// Has a hook, but none that belongs to a pass, so it must not show up in the three lists.
class NoPassHooks : public Labelled {
public:
    using Labelled::Labelled;

protected:
    void Start() override { Note("Start"); }
};

// A type of its own, so that giving it an execution order leaves the other classes in place.
class Ordered : public Labelled {
public:
    using Labelled::Labelled;

protected:
    void Update() override { Note("Update"); }
};

// Places itself in the control band; a subclass keeps the band unless it says otherwise.
class Controlling : public FixedOnly {
public:
    using FixedOnly::FixedOnly;

protected:
    int ExecutionOrder() const override { return HookOrder::kControl; }
};

// Declares no order itself and gets the control band through the inherited virtual method.
class ControllingChild : public Controlling {
public:
    using Controlling::Controlling;
};

class Inputting : public FixedOnly {
public:
    using FixedOnly::FixedOnly;

protected:
    int ExecutionOrder() const override { return HookOrder::kInput; }
};

struct HookPasses : ::testing::Test {
    std::vector<std::string> lines;
    // Declared after the lines and therefore destroyed before them. TearDown has cleared the
    // journal by then, so hooks that run when the engine is destroyed must not call Note.
    EngineHarness engine;
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }

    // One frame that holds exactly one fixed step.
    std::vector<std::string> Frame()
    {
        lines.clear();
        // The frame lasts exactly one fixed step. Clearing first removes notes from earlier
        // frames, such as those of Start.
        engine.frames(1, engine->time().fixedDeltaTime());
        return lines;
    }
};
}  // namespace

TEST_F(HookPasses, EachPassKeepsExecutionOrderThenCreationOrderAcrossClasses)
{
    // Below the default order, so this component updates first although it is created last.
    engine->SetExecutionOrder<Ordered>(-1);
    GameObject& first = engine->CreateGameObject("first");
    GameObject& second = engine->CreateGameObject("second");
    // The components alternate between two objects, so creation order differs from a walk object
    // by object; the expected list follows creation.
    second.AddComponent<AllPasses>("a");
    first.AddComponent<LateOnly>("late");
    second.AddComponent<NoPassHooks>("none");
    first.AddComponent<FixedOnly>("fixed");
    second.AddComponent<Inheriting>("inherits");
    first.AddComponent<ForwardingToBase>("forwards");
    second.AddComponent<Ordered>("ordered");
    engine.frames(1);

    // Fixed, frame and late passes follow one another, and within each the sequence is execution
    // order, then creation. "none" is missing because it overrides no pass hook.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Fixed", "fixed.Fixed", "inherits.Fixed",
                                                 "ordered.Update", "a.Update", "inherits.Update", "forwards.Update",
                                                 "a.Late", "late.Late", "inherits.Late"}));
}

TEST_F(HookPasses, AClassPlacesItsHooksInABandItsSubclassesKeepAndTheEngineCanOverrideIt)
{
    // Created first but left at the default order, so it must run after the input and control
    // bands.
    engine.Spawn<FixedOnly>("reader");
    engine.Spawn<ControllingChild>("child");
    engine.Spawn<Controlling>("controller");
    engine.Spawn<Inputting>("input");
    engine.Spawn<Inputting>("second input");
    engine.frames(1);
    // The child precedes the controller because both are in the control band and the child was
    // created earlier.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"input.Fixed", "second input.Fixed", "child.Fixed",
                                                 "controller.Fixed", "reader.Fixed"}));

    // The new order applies to this exact class and to components created from now on:
    // "controller" keeps its old place, "moved" runs ahead of the input band, and "child kept"
    // still gets the control band.
    engine->SetExecutionOrder<Controlling>(HookOrder::kInput - 1);
    engine.Spawn<Controlling>("moved");
    engine.Spawn<ControllingChild>("child kept");
    engine.frames(1);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"moved.Fixed", "input.Fixed", "second input.Fixed", "child.Fixed",
                                                 "controller.Fixed", "child kept.Fixed", "reader.Fixed"}));
}

TEST_F(HookPasses, ChangesMadeDuringAPassActAsInOneWalkOverEveryComponent)
{
    auto& driver = engine.Spawn<AllPasses>("driver");
    auto& destroyedNow = engine.Spawn<AllPasses>("destroyedNow");
    auto& destroyedLater = engine.Spawn<AllPasses>("destroyedLater");
    auto& disabled = engine.Spawn<AllPasses>("disabled");
    auto& lateDisabled = engine.Spawn<LateOnly>("lateDisabled");
    auto& reenabled = engine.Spawn<AllPasses>("reenabled");
    engine.Spawn<AllPasses>("last");
    // Switched off before its first frame, so this component goes through the passes later than
    // its neighbours although it was created among them.
    reenabled.SetEnabled(false);
    engine.frames(1);
    reenabled.SetEnabled(true);   // Start ran while it was still off: it starts in the frame below
    engine.frames(1);

    // The driver was created first, so this runs in its Update before the others have had theirs,
    // but after the fixed pass is complete. The changes can therefore show only in the rest of the
    // frame pass and in the late pass.
    driver.onUpdate = [&] {
        engine->DestroyImmediate(destroyedNow);
        engine->Destroy(destroyedLater);
        disabled.SetEnabled(false);
        lateDisabled.SetEnabled(false);
        reenabled.SetEnabled(false);
        reenabled.SetEnabled(true);
        driver.gameObject().AddComponent<LateOnly>("added");
        driver.onUpdate = nullptr;
    };
    // All the victims still have their fixed step. Afterwards both destroyed components are
    // silent, even the one whose destruction was only requested, and the disabled ones are passed
    // over. Switching off and on again within the pass costs "reenabled" nothing, and "added" does
    // not yet take part in the late pass.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"driver.Fixed", "destroyedNow.Fixed", "destroyedLater.Fixed",
                                                 "disabled.Fixed", "reenabled.Fixed", "last.Fixed",
                                                 "driver.Update", "reenabled.Update", "last.Update",
                                                 "driver.Late", "reenabled.Late", "last.Late"}));
    // The component added in the previous frame now runs, in last place because it was created
    // last.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"driver.Fixed", "reenabled.Fixed", "last.Fixed",
                                                 "driver.Update", "reenabled.Update", "last.Update",
                                                 "driver.Late", "reenabled.Late", "last.Late", "added.Late"}));

    // Components that are switched on again return to the place their creation gave them, between
    // their old neighbours, and are not appended at the end.
    disabled.SetEnabled(true);
    lateDisabled.SetEnabled(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"driver.Fixed", "disabled.Fixed", "reenabled.Fixed", "last.Fixed",
                                                 "driver.Update", "disabled.Update", "reenabled.Update",
                                                 "last.Update", "driver.Late", "disabled.Late", "lateDisabled.Late",
                                                 "reenabled.Late", "last.Late", "added.Late"}));
}
