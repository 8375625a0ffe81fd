/*
 * Checks in which order, and in which frame, an engine runs the hooks of its components, and what
 * its lookups, templates and systems return. The recording components append "label.hook" strings
 * to one shared journal, which the fixture points at its own vector, so a test builds objects,
 * runs frames and compares the journal with the expected sequence. Tests that clear the journal
 * midway do so to judge the next step alone. The later tests use no journal: they compare
 * pointers, counters and log entries instead. An engine is created inside each test, so nothing
 * spawned in one test reaches the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <stdexcept>

#include "EngineHarness.h"

namespace {
// Points at the running test's lines between SetUp and TearDown and is null otherwise. It is a
// global because recorders are also created inside template and scene builders, by engine code
// that knows nothing of the fixture.
std::vector<std::string>* lifecycleJournal = nullptr;

// Writes one line per hook it receives. Note dereferences the journal without a check, so a
// Recorder belongs only in tests that run on JournalFixture.
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "?") : label(std::move(name)) {}
    std::string label;
    void Note(const char* hook) { lifecycleJournal->push_back(label + "." + hook); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Overrides Update only: the base's other hooks still run, the base's Update does not.
class DerivedRecorder : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Update() override { Note("DerivedUpdate"); }
};

// Not a Component itself, so a lookup by this type has to cross from the component to another of
// its base classes.
class IService {
public:
    virtual ~IService() = default;
    virtual int Answer() const = 0;
};

// IService is the second base, so an IService pointer to this object generally differs in address
// from the Component pointer. A lookup that merely reinterpreted the pointer would call through
// the wrong part.
class Service : public Component, public IService {
public:
    int Answer() const override { return 42; }
};

class Thrower : public Component {
public:
    int updates = 0;

protected:
    void Update() override
    {
        // Counted before the throw, so the number shows how often the hook was called although no
        // call ever completes.
        ++updates;
        throw std::runtime_error("boom in update");
    }
};

// Counts its updates without touching the journal, so it also works in tests without the fixture.
class Counter : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// An interface reached through a second base, so the part sits at another offset than in Service.
class CountingService : public Counter, public IService {
public:
    int Answer() const override { return updates + 7; }
};

// A base and a class derived from it, to tell a lookup that accepts derived classes from one that
// wants the exact type.
class Part : public Component {};
class SpecialPart final : public Part {};

// Turns a component back on when it goes off itself, as a car restoring its parts would.
class Restorer : public Component {
public:
    // Must be set before this component is first disabled, because OnDisable dereferences it
    // unchecked.
    Component* restore = nullptr;

protected:
    void OnDisable() override { restore->SetEnabled(true); }
};

// The vector belongs to the fixture while the engines are locals of the test bodies. An engine is
// therefore gone before TearDown clears the pointer, and a hook that runs during its destruction
// still has a journal to write to.
struct JournalFixture : ::testing::Test {
    std::vector<std::string> lines;
    void SetUp() override { lifecycleJournal = &lines; }
    void TearDown() override { lifecycleJournal = nullptr; }
};

// On an object that is active and not part of an unfinished build, Awake and OnEnable have already
// run when this returns. Otherwise they are still to come.
Recorder& AddRecorder(GameObject& object, const std::string& label)
{
    return object.AddComponent<Recorder>(label);
}
}  // namespace

using Lifecycle = JournalFixture;

TEST_F(Lifecycle, InstantiateRunsAwakeAndEnableInsideTheCallAndStartNextFrame)
{
    EngineHarness engine;
    engine->RegisterTemplate("Pair", [](GameObject& root) {
        root.AddComponent<Recorder>("a");
        GameObject& child = root.engine().CreateGameObject("Child", root.transform());
        child.AddComponent<Recorder>("b");
    });
    GameObject* copy = engine->Instantiate("Pair");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Pair(Clone)");
    // The order goes component by component, the parent's before the child's: b.Awake comes after
    // a.OnEnable, not straight after a.Awake.
    EXPECT_EQ(lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    lines.clear();
    engine.frames(1);
    // Within a frame each phase covers both components before the next begins, so b.Start precedes
    // a.Update.
    EXPECT_EQ(lines, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(Lifecycle, SceneLoadWakesEveryObjectOnlyAfterTheWholeSceneIsBuilt)
{
    EngineHarness engine;
    // The builder runs inside LoadScene, which is why the journal can be checked right after that
    // call without running a frame.
    engine->scenes().RegisterScene("Level", 1, [this](Engine& e) {
        AddRecorder(e.CreateGameObject("A"), "a");
        lines.push_back("built A");
        GameObject& hidden = e.CreateGameObject("Hidden");
        hidden.SetActive(false);
        AddRecorder(hidden, "hidden");
        AddRecorder(e.CreateGameObject("B"), "b");
    });
    engine->scenes().LoadScene("Level");
    // The recorder of A was added before "built A" was written, yet its Awake comes after it. The
    // hidden recorder is missing altogether, since its object was switched off before the
    // component was added.
    EXPECT_EQ(lines, (std::vector<std::string>{"built A", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    lines.clear();
    engine->Find("Hidden");   // inactive objects are not found by name
    EXPECT_EQ(engine->Find("Hidden"), nullptr);
}

// Builds nest: a template instantiated while a scene builds is done when its own build ends, so what is added
// to it afterwards wakes at once, and the scene's own objects still wait for the scene.
TEST_F(Lifecycle, ATemplateBuiltInsideASceneWakesWhenItsOwnBuildEnds)
{
    EngineHarness engine;
    engine->RegisterTemplate("Piece", [](GameObject& root) { AddRecorder(root, "piece"); });
    engine->scenes().RegisterScene("Level", 1, [this](Engine& e) {
        AddRecorder(e.CreateGameObject("A"), "a");
        GameObject* piece = e.Instantiate("Piece");
        // The piece's build ended when Instantiate returned, so this recorder wakes inside the
        // call and stands before "built", while "a" on a scene object waits until the scene is
        // complete.
        AddRecorder(*piece, "late");
        lines.push_back("built");
    });
    engine->scenes().LoadScene("Level");
    EXPECT_EQ(lines, (std::vector<std::string>{"piece.Awake", "piece.OnEnable", "late.Awake", "late.OnEnable", "built",
                                               "a.Awake", "a.OnEnable"}));
}

// A copy placed under a scene object that is off at the time wakes with the scene when that object is switched on
// before the scene's build ends; under one left off it waits for it, as any object does.
TEST_F(Lifecycle, ATemplatePlacedUnderASwitchedOffSceneObjectWakesWhenItComesOnInTheSameBuild)
{
    EngineHarness engine;
    engine->RegisterTemplate("Piece", [](GameObject& root) {
        GameObject& part = root.engine().CreateGameObject("Part", root.transform());
        AddRecorder(part, "part");
    });
    GameObject* kept = nullptr;
    // Captures `kept` by reference to hand the object out of the builder; the test switches it on
    // after the load.
    engine->scenes().RegisterScene("Level", 1, [this, &kept](Engine& e) {
        GameObject& shown = e.CreateGameObject("Shown");
        kept = &e.CreateGameObject("Kept");
        for (GameObject* holder : {&shown, kept}) {
            // Off before the copy is placed, so the end of the template's own build does not wake
            // the part.
            holder->SetActive(false);
            InstantiateParams params;
            params.parent = &holder->transform();
            e.Instantiate("Piece", params);
        }
        // Added after the copy was placed, yet "shown" wakes before "part" below: the parent's
        // component goes first, whatever the order of adding.
        AddRecorder(shown, "shown");
        shown.SetActive(true);
        lines.push_back("built");
    });
    engine->scenes().LoadScene("Level");
    // Switching the holder on inside the build woke nothing by itself, as "built" still comes
    // first. Only one part appears; the one under Kept is still asleep.
    EXPECT_EQ(lines, (std::vector<std::string>{"built", "shown.Awake", "shown.OnEnable", "part.Awake", "part.OnEnable"}));
    lines.clear();
    engine.frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"shown.Start", "part.Start", "shown.Update", "part.Update",
                                               "shown.LateUpdate", "part.LateUpdate"}));
    lines.clear();
    // No build is open any more, so the part wakes inside this call.
    kept->SetActive(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"part.Awake", "part.OnEnable"}));
}

// A copy already awake goes off with a scene object switched off around it while the scene builds, and comes back
// with it: "Off" stays off, "Blinked" is switched off and on again.
TEST_F(Lifecycle, AnAwakeCopyFollowsASceneObjectSwitchedOffAroundItInTheSameBuild)
{
    EngineHarness engine;
    for (const std::string label : {"Off", "Blinked"}) {
        // The label is captured by value because the loop variable is gone by the time the
        // template is built.
        engine->RegisterTemplate(label + "Piece", [label](GameObject& root) { AddRecorder(root, label); });
    }
    GameObject* off = nullptr;
    engine->scenes().RegisterScene("Level", 1, [this, &off](Engine& e) {
        off = &e.CreateGameObject("Off");
        GameObject& blinked = e.CreateGameObject("Blinked");
        for (GameObject* holder : {off, &blinked}) {
            InstantiateParams params;
            params.parent = &holder->transform();
            // The holder's name picks the template, so Off gets OffPiece and Blinked gets
            // BlinkedPiece, and each journal line tells which holder it came from.
            e.Instantiate(holder->name() + "Piece", params);
        }
        off->SetActive(false);
        blinked.SetActive(false);
        blinked.SetActive(true);
        lines.push_back("built");
    });
    engine->scenes().LoadScene("Level");
    // Going off takes effect at once, even during the build, but coming back waits for its end:
    // Blinked.OnDisable stands before "built" and Blinked.OnEnable after it. Awake is not
    // repeated.
    EXPECT_EQ(lines, (std::vector<std::string>{"Off.Awake", "Off.OnEnable", "Blinked.Awake", "Blinked.OnEnable",
                                               "Off.OnDisable", "Blinked.OnDisable", "built", "Blinked.OnEnable"}));
    lines.clear();
    engine.frames(1);
    // The copy under Off has had Awake and OnEnable, but it is inactive in this frame and so gets
    // neither Start nor Update.
    EXPECT_EQ(lines, (std::vector<std::string>{"Blinked.Start", "Blinked.Update", "Blinked.LateUpdate"}));
    lines.clear();
    off->SetActive(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"Off.OnEnable"}));
}

TEST_F(Lifecycle, HookGoesToTheMostDerivedOverride)
{
    EngineHarness engine;
    engine.Spawn<DerivedRecorder>("d");
    engine.frames(1);
    // "d.Update" must not appear: the override replaces the base's hook, and the engine does not
    // call both.
    EXPECT_EQ(lines, (std::vector<std::string>{"d.Awake", "d.OnEnable", "d.Start", "d.DerivedUpdate",
                                               "d.LateUpdate"}));
}

// An object counts as active only while its own flag and those of its ancestors are on. Hooks
// follow changes of that combined state, not changes of a single flag.
TEST_F(Lifecycle, ActivationFollowsTheHierarchy)
{
    EngineHarness engine;
    GameObject& parent = engine->CreateGameObject("Parent");
    GameObject& child = engine->CreateGameObject("Child", parent.transform());
    parent.SetActive(false);
    AddRecorder(child, "c");   // waits: the object is not active in the hierarchy
    EXPECT_TRUE(lines.empty());
    parent.SetActive(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    lines.clear();
    parent.SetActive(false);
    child.SetActive(false);   // already inactive in the hierarchy: no second OnDisable
    EXPECT_EQ(lines, (std::vector<std::string>{"c.OnDisable"}));
    lines.clear();
    parent.SetActive(true);   // the child stays inactive by itself
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateAndStartWaitsUntilEnabled)
{
    EngineHarness engine;
    Recorder& recorder = engine.Spawn<Recorder>("r");
    // Disabled before its first frame, so Start is still owed. The two idle frames must neither
    // run it nor drop it.
    recorder.SetEnabled(false);
    engine.frames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    lines.clear();
    recorder.SetEnabled(true);
    engine.frames(1);
    // The delayed Start comes in the first frame after enabling, still ahead of Update. OnEnable
    // runs a second time, Awake does not.
    EXPECT_EQ(lines, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// Components that wait for their Start over idle frames start, once enabled, in the order they were first
// enabled, with one enabled for the first time between them.
TEST_F(Lifecycle, WaitingStartsKeepTheQueueOrderAfterIdleFrames)
{
    EngineHarness engine;
    Recorder& first = engine.Spawn<Recorder>("first");
    Recorder& second = engine.Spawn<Recorder>("second");
    first.SetEnabled(false);
    second.SetEnabled(false);
    engine.frames(3);
    lines.clear();
    second.SetEnabled(true);
    engine.Spawn<Recorder>("new");
    first.SetEnabled(true);
    engine.frames(1);
    std::vector<std::string> starts;
    // Keeps only the Start lines, since the journal also holds the OnEnable lines, which follow
    // the order of the calls above: second, new, first.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(starts),
                 [](const std::string& line) { return line.ends_with(".Start"); });
    // "first" was enabled last but keeps the place it took when it was spawned, so it starts ahead
    // of both others.
    EXPECT_EQ(starts, (std::vector<std::string>{"first.Start", "second.Start", "new.Start"}));
}

// A Start that enables a waiting component: one later in the queue starts in the same walk, one earlier (already
// passed) on the next frame.
TEST_F(Lifecycle, AComponentEnabledByAStartStartsInThisWalkOrTheNext)
{
    struct Enabler : Recorder {
        using Recorder::Recorder;
        Component* target = nullptr;
        void Start() override
        {
            // The base's Start writes "e.Start"; the target is enabled after that, while the
            // engine is still walking its waiting starts.
            Recorder::Start();
            target->SetEnabled(true);
        }
    };
    // With the enabler queued first, the walk is e, w: e enables w before the walk gets there, and
    // w starts in the same frame. With the waiter first, the walk is w, e: w is passed over while
    // disabled and starts one frame later.
    for (const bool waiterFirst : {false, true}) {
        SCOPED_TRACE(waiterFirst ? "the waiting one queued first" : "the enabling one queued first");
        // The journal belongs to the fixture and outlasts the engine of a round, so the first
        // round's lines would otherwise be found in the second.
        lines.clear();
        EngineHarness engine;
        Recorder* waiter = nullptr;
        Enabler* enabler = nullptr;
        // Spawn order decides the place in the queue, hence the two spots where the waiter may be
        // created.
        if (waiterFirst) waiter = &engine.Spawn<Recorder>("w");
        enabler = &engine.Spawn<Enabler>("e");
        if (!waiterFirst) waiter = &engine.Spawn<Recorder>("w");
        waiter->SetEnabled(false);
        enabler->target = waiter;
        engine.frames(1);
        const bool startedAtOnce = std::find(lines.begin(), lines.end(), "w.Start") != lines.end();
        EXPECT_EQ(startedAtOnce, !waiterFirst);
        lines.clear();
        engine.frames(1);
        // The zero matters as much as the one: a waiter that started in the first frame must not
        // start again.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "w.Start"), waiterFirst ? 1 : 0);
    }
}

TEST_F(Lifecycle, DeferredDestroyEmptiesRefsAtTheEndOfTheFrameImmediateAtOnce)
{
    EngineHarness engine;
    Recorder& deferred = engine.Spawn<Recorder>("x");
    Ref<GameObject> deferredObject(deferred.gameObject());
    Ref<Recorder> deferredComponent(deferred);
    // Only marks the object for destruction. The component goes along with it, so both refs empty
    // together at the end of the frame.
    engine->Destroy(deferred.gameObject());
    EXPECT_TRUE(deferredObject);   // still readable until the frame ends
    EXPECT_TRUE(deferredComponent);
    engine.frames(1);
    EXPECT_FALSE(deferredObject);
    EXPECT_FALSE(deferredComponent);
    EXPECT_TRUE(deferredObject == nullptr);
    EXPECT_EQ(lines.back(), "x.OnDestroy");

    GameObject& immediate = engine->CreateGameObject("Immediate");
    GameObject& child = engine->CreateGameObject("Child", immediate.transform());
    Ref<GameObject> childRef(child);
    // Takes the children along and empties refs to them before it returns, with no frame in
    // between.
    engine->DestroyImmediate(immediate);
    EXPECT_FALSE(childRef);
}

TEST_F(Lifecycle, ADisableHookCannotBringBackAComponentOfATreeBeingDestroyed)
{
    EngineHarness engine;
    GameObject& car = engine->CreateGameObject("Car");
    GameObject& wheel = engine->CreateGameObject("Wheel", car.transform());
    Recorder& part = AddRecorder(wheel, "wheel");
    // Disabled beforehand, so the Restorer has something to switch back on. This also means the
    // part owes no OnDisable when the tree goes.
    part.SetEnabled(false);
    wheel.AddComponent<Restorer>().restore = &part;
    lines.clear();
    engine->DestroyImmediate(car);
    // Destroying the car disables the Restorer, whose OnDisable tries to enable the part. An
    // OnEnable line here would mean that a component came back to life in the middle of its own
    // destruction.
    EXPECT_EQ(lines, (std::vector<std::string>{"wheel.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsItsObject)
{
    EngineHarness engine;
    GameObject& object = engine->CreateGameObject("Holder");
    Recorder& first = AddRecorder(object, "first");
    Counter& second = object.AddComponent<Counter>();
    engine->Destroy(first);
    engine.frames(1);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object.GetAllComponents().size(), 1u);
    engine.frames(1);
    // One update in each of the two frames: removing its neighbour in the first did not cost this
    // component a turn.
    EXPECT_EQ(second.updates, 2);
}

TEST_F(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame)
{
    EngineHarness engine;
    struct Adder : Component {
        bool added = false;
        void Update() override
        {
            // Without this guard each frame would add another recorder.
            if (added) return;
            added = true;
            gameObject().AddComponent<Recorder>("late");
        }
    };
    engine.Spawn<Adder>();
    engine.frames(1);
    // Awake and OnEnable run inside AddComponent, even in the middle of the update phase. The new
    // component gets no Start, Update or LateUpdate in the frame it was added.
    EXPECT_EQ(lines, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    lines.clear();
    engine.frames(1);
    EXPECT_EQ(lines.front(), "late.Start");
}

TEST_F(Lifecycle, ASystemAddedInsideASystemPassJoinsAtTheNextPass)
{
    EngineHarness engine;
    struct Noting : EngineSystem {
        explicit Noting(std::string name) : label(std::move(name)) {}
        std::string label;
        void OnAfterUpdate() override { lifecycleJournal->push_back(label + ".AfterUpdate"); }
    };
    // Adds systems while the engine walks its systems, as a button click in UI dispatch may (a component
    // enabled there adds the system it runs in).
    struct Adding : Noting {
        Adding(Engine& owner) : Noting("adding"), engine(owner) {}
        Engine& engine;
        void OnAfterUpdate() override
        {
            Noting::OnAfterUpdate();
            // A contiguous list that grows by 64 elements has to move its storage, so a walk
            // holding iterators or references into such a list would break here.
            for (int i = 0; i < 64; ++i) engine.AddSystem(std::make_unique<Noting>("added"));
        }
    };
    engine->AddSystem(std::make_unique<Adding>(engine.engine()));
    engine.frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"adding.AfterUpdate"}));
    lines.clear();
    engine.frames(1);
    // The second pass runs the adding system and the 64 from the first frame, 65 lines in all. The
    // 64 added during this pass have to wait, or there would be 129.
    EXPECT_EQ(lines.size(), 1u + 64u);
}

// A system lookup is kept between asks: it must see a system added after an ask that found none, find the first
// match of a base class, and never hand one engine's system to another engine, even one made in the same place.
TEST(EngineSystems, ALookupSeesLaterSystemsAndBelongsToItsEngine)
{
    struct Base : EngineSystem {};
    struct First : Base {};
    struct Second : Base {};
    auto engine = std::make_unique<EngineHarness>();
    // This ask comes before any system exists, so a remembered "none" would make the next lookup
    // fail.
    EXPECT_EQ((*engine)->GetSystem<Base>(), nullptr);
    First& first = (*engine)->AddSystem(std::make_unique<First>());
    EXPECT_EQ((*engine)->GetSystem<Base>(), &first);
    EXPECT_EQ((*engine)->GetSystem<Second>(), nullptr);
    Second& second = (*engine)->AddSystem(std::make_unique<Second>());
    EXPECT_EQ((*engine)->GetSystem<Second>(), &second);
    // Both systems match Base; the one added first stays the answer after the second joins.
    EXPECT_EQ((*engine)->GetSystem<Base>(), &first);

    EngineHarness other;
    EXPECT_EQ(other->GetSystem<Base>(), nullptr);
    EXPECT_EQ((*engine)->GetSystem<Second>(), &second);
    // Destroys the systems with their engine, so `first` and `second` dangle from here on and must
    // not be used below.
    engine.reset();
    EngineHarness again;
    EXPECT_EQ(again->GetSystem<Second>(), nullptr);
    Second& own = again->AddSystem(std::make_unique<Second>());
    EXPECT_EQ(again->GetSystem<Base>(), &own);
}

TEST(LifecycleErrors, ExceptionInAHookIsLoggedAndTheFrameGoesOn)
{
    EngineHarness engine;
    Thrower& thrower = engine.Spawn<Thrower>();
    // Spawned after the thrower, so its count also shows that the exception did not end the update
    // phase for the components that follow.
    Counter& counter = engine.Spawn<Counter>();
    engine.frames(3);
    // A component that throws is not switched off: it is called again in each of the three frames.
    EXPECT_EQ(thrower.updates, 3);
    EXPECT_EQ(counter.updates, 3);
    bool logged = false;
    for (const LogEntry& entry : engine->log().Recent()) {
        if (entry.type == LogType::Exception && entry.message == "boom in update") logged = true;
    }
    EXPECT_TRUE(logged);
}

TEST(Lookups, InterfacesChildrenParentsTagsAndNames)
{
    EngineHarness engine;
    GameObject& root = engine->CreateGameObject("Root");
    GameObject& child = engine->CreateGameObject("Child", root.transform());
    Service& service = child.AddComponent<Service>();
    child.SetTag("Player");

    // The comparison converts &service to IService*, so it holds only if the lookup returned the
    // correctly adjusted pointer.
    EXPECT_EQ(child.GetComponent<IService>(), &service);
    EXPECT_EQ(root.GetComponent<IService>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<IService>(), &service);
    EXPECT_EQ(child.GetComponentInParent<Service>(), &service);
    EXPECT_EQ(engine->FindObjectOfType<IService>(), &service);
    EXPECT_EQ(engine->FindWithTag("Player"), &child);
    EXPECT_EQ(engine->Find("Root/Child"), &child);
    EXPECT_EQ(service.ToString(), "Child (" + TypeName<Service>() + ")");
    EXPECT_NE(TypeName<Service>().find("Service"), std::string::npos);

    // From here on the default lookups skip the service, because its object is inactive. Passing
    // true includes inactive objects.
    child.SetActive(false);
    EXPECT_EQ(engine->FindObjectOfType<Service>(), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<Service>(true), &service);
    EXPECT_EQ(root.GetComponentInChildren<Service>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Service>(true), &service);
}

TEST(Lookups, EveryClassFindsItsOwnPartOfAComponentBaseOrInterfaceAskedTwiceAlike)
{
    EngineHarness engine;
    GameObject& object = engine->CreateGameObject("Mixed");
    Counter& counter = object.AddComponent<Counter>();
    CountingService& counting = object.AddComponent<CountingService>();
    SpecialPart& special = object.AddComponent<SpecialPart>();
    Service& service = object.AddComponent<Service>();
    GameObject& other = engine->CreateGameObject("Other");
    other.AddComponent<Service>();
    // Both rounds must agree, so a lookup that remembers its result is checked when it first finds
    // it and again when it reuses it.
    for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(ask == 0 ? "first ask" : "second ask");
        const std::vector<IService*> services = object.GetComponents<IService>();
        ASSERT_EQ(services.size(), 2u);
        // No frame has run, so updates is 0 and the answer is 0 + 7.
        EXPECT_EQ(services[0]->Answer(), 7);   // through the second base of CountingService
        EXPECT_EQ(services[1]->Answer(), 42);
        EXPECT_EQ(services[1], static_cast<IService*>(&service));
        EXPECT_EQ(object.GetComponent<Counter>(), &counter);
        // CountingService derives from Counter and so matches too; results come in the order the
        // components were added.
        EXPECT_EQ(object.GetComponents<Counter>(), (std::vector<Counter*>{&counter, &counting}));
        EXPECT_EQ(object.GetComponent<Part>(), &special);
        // The object holds only a SpecialPart, which satisfies a lookup for Part but not an exact
        // one.
        EXPECT_EQ(object.GetComponentExact<Part>(), nullptr);
        EXPECT_EQ(object.GetComponentExact<SpecialPart>(), &special);
        EXPECT_EQ(object.GetComponent<SpecialPart>(), &special);
        EXPECT_EQ(object.GetComponent<Component>(), &counter);
        EXPECT_EQ(object.GetComponent<Thrower>(), nullptr);
        // Three across the engine: the CountingService and the Service on Mixed, and the Service
        // on Other.
        EXPECT_EQ(engine->FindObjectsOfType<IService>().size(), 3u);
    }
}

TEST(Lookups, ActiveInHierarchyFollowsCreationUnderAParentReparentingAndDetaching)
{
    EngineHarness engine;
    GameObject& off = engine->CreateGameObject("Off");
    off.SetActive(false);
    GameObject& on = engine->CreateGameObject("On");
    GameObject& child = engine->CreateGameObject("Child", off.transform());
    GameObject& grandchild = engine->CreateGameObject("Grandchild", child.transform());
    // Reads both states afresh at each call, the child's first.
    const auto flags = [&] { return std::vector<bool>{child.activeInHierarchy(), grandchild.activeInHierarchy()}; };
    EXPECT_EQ(flags(), (std::vector<bool>{false, false}));
    child.transform().SetParent(&on.transform());
    EXPECT_EQ(flags(), (std::vector<bool>{true, true}));
    grandchild.SetActive(false);
    on.SetActive(false);
    // Switching On off and on again brings the child back, but the grandchild's own flag is still
    // off and keeps it inactive.
    on.SetActive(true);
    EXPECT_EQ(flags(), (std::vector<bool>{true, false}));
    grandchild.SetActive(true);
    child.transform().SetParent(&off.transform());
    EXPECT_EQ(flags(), (std::vector<bool>{false, false}));
    off.transform().DetachChildren();
    // Without a parent only their own flags count, and those are on. Off itself stays inactive.
    EXPECT_EQ(flags(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(off.activeInHierarchy());
}

TEST(Templates, UnknownNameIsAnErrorNeverAPath)
{
    EngineHarness engine;
    // Names that look like file paths are treated as plain unknown names: both calls return null.
    for (const char* name : {"Missing", "../etc/passwd", "/tmp/x"}) {
        EXPECT_EQ(engine->LoadTemplate(name), nullptr) << name;
        EXPECT_EQ(engine->Instantiate(name), nullptr) << name;
    }
    EXPECT_TRUE(engine->log().Contains("could not be found"));
}

TEST(Templates, PrototypeSitsInNoSceneAndCopiesArePlaced)
{
    EngineHarness engine;
    int built = 0;
    engine->RegisterTemplate("Box", [&built](GameObject& root) {
        ++built;
        root.AddComponent<Counter>();
    });
    GameObject* prototype = engine->LoadTemplate("Box");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->scene().name, "");
    EXPECT_TRUE(prototype->isTemplate());
    engine.frames(1);
    // The frame above ran with only the prototype present, so a count other than 0 would mean that
    // it took part in the update.
    EXPECT_EQ(prototype->GetComponent<Counter>()->updates, 0);   // a prototype never runs

    GameObject& parent = engine->CreateGameObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject* copy = engine->Instantiate(*prototype, {.position = Vector3{1, 2, 3}});
    GameObject* child = engine->Instantiate("Box", {.parent = &parent.transform()});
    ASSERT_TRUE(copy && child);
    EXPECT_EQ(copy->name(), "Box(Clone)");
    EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
    // No position was given, so the copy sits at its parent's position, 10 on the x axis.
    EXPECT_EQ(child->transform().position(), (Vector3{10, 0, 0}));
    // The builder ran once for the prototype and once for each of the two copies: 1 + 2 = 3.
    EXPECT_EQ(built, 3);
    engine.frames(1);
    // One, not two: the copy was made after the first frame and has seen only the last.
    EXPECT_EQ(copy->GetComponent<Counter>()->updates, 1);
}

TEST(TypeRegistry, AddsComponentsByName)
{
    EngineHarness engine;
    // The string given here is the key AddByName looks up. A name that was not registered yields
    // null.
    engine->types().Register<Counter>("Counter");
    GameObject& object = engine->CreateGameObject("Holder");
    EXPECT_NE(engine->types().AddByName(object, "Counter"), nullptr);
    EXPECT_EQ(engine->types().AddByName(object, "Nope"), nullptr);
    EXPECT_NE(object.GetComponent<Counter>(), nullptr);
}
