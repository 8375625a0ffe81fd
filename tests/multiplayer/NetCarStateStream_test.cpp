// The car state stream between an owner and a remote copy, joined through the codec as the server relays it:
// send timing, the ghost time-out, the gentle pose correction, respawns, the owner's freezes and bad poses.
#include "multiplayer/car/NetCarStateStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GameHarness.h"
#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetVehicleController.h"
#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"

namespace {
// One server call made by the owner, with the engine time at which it was sent. The payload is
// left out because the tests on this log only look at timing and order.
struct NetCarStateStreamSent {
    double time;
    std::uint32_t call;
};

// Holds both ends of one stream in a single engine. The owner's server call is logged, translated
// to its client call through the codec's table and handed straight to the remote copy, so an
// effect on the copy is visible as soon as the owner's method returns.
class NetCarStateStreamTest : public ::testing::Test {
protected:
    GameHarness game;
    std::vector<NetCarStateStreamSent> sent;
    NetVehicleController* owner = nullptr;
    NetVehicleController* remote = nullptr;
    // When false, the owner's calls are still logged but no longer reach the copy, which then sees
    // a silent owner.
    bool relaying = true;

    NetCarStateStreamTest()
    {
        remote = &Car("Remote", false);
        owner = &Car("Owner", true);
        owner->sendServerRpc = [this](std::uint32_t call, ByteView payload) {
            sent.push_back({game.engine().time().time(), call});
            // The table entry is used without a null test, so a call sent through this path must
            // be listed there with its relayed id.
            if (relaying) remote->OnClientRpc(NetCarMessages::Find(call)->relayedAs, payload);
            return true;
        };
        // The copy is set up before the owner, so it is ready for whatever the owner sends during
        // its own set-up.
        remote->CompleteCarSetUp();
        owner->CompleteCarSetUp();
        // Drops the set-up calls, so the first entry left in the log is the first pose.
        sent.clear();
        // New components join the physics steps from their first frame on: run until the first full pose.
        for (int i = 0; i < 3 && sent.empty(); ++i) game.frames(1, step());
    }
    NetVehicleController& Car(const std::string& name, bool isOwner)
    {
        GameObject& object = game->CreateGameObject(name);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        // Without gravity a body does not fall between messages, and the position checks see only
        // what the stream does.
        body.SetUseGravity(false);
        NetVehicleController& car = object.AddComponent<NetVehicleController>();
        car.IsOwner = isOwner;
        car.ownerClientId = isOwner ? 1 : 2;
        car.p_car = object;
        car.mRigidbody = body;
        return car;
    }
    Rigidbody& Body(NetVehicleController* car) { return *car->mRigidbody; }
    std::size_t Count(std::uint32_t call) const
    {
        std::size_t count = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching calls.
        for (const NetCarStateStreamSent& s : sent) count += s.call == call;
        return count;
    }
    float step() { return game.engine().time().fixedDeltaTime(); }
    // The frame length equals the physics step, so each frame carries one step and the count stays
    // exact.
    void Steps(int count) { game.seconds(count * step(), step()); }
};
}  // namespace

TEST_F(NetCarStateStreamTest, TheOwnerSendsAFullPoseFirstThenOneMessageEachFifthOfASecond)
{
    // Five messages a second make about 30 in 6 s. The bound of 25 leaves some slack while still
    // giving enough intervals to measure.
    game.seconds(6.0, step());
    ASSERT_GE(sent.size(), 25u);
    EXPECT_EQ(sent[0].call, NetCarCall::UpdateVehicle_ServerRpc_Full);
    std::vector<double> fulls;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].call == NetCarCall::UpdateVehicle_ServerRpc_Full) fulls.push_back(sent[i].time);
        if (i > 0) EXPECT_NEAR(sent[i].time - sent[i - 1].time, 0.2, 1e-4) << i;
    }
    for (std::size_t i = 1; i < fulls.size(); ++i) {
        // Messages leave on a 0.2 s grid, so a full pose due after 2 s goes out at 2.0, or at 2.2
        // when the timer is just short of its limit at the earlier slot.
        EXPECT_GE(fulls[i] - fulls[i - 1], 2.0 - 1e-6);
        EXPECT_LE(fulls[i] - fulls[i - 1], 2.2 + 1e-4);
    }
}

TEST_F(NetCarStateStreamTest, ASilentOwnersCarTurnsGhostAfterOneSecondAndWakesAtAFullPoseOnly)
{
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_FALSE(Body(remote).isKinematic()) << "the first full pose woke the waiting copy";
    relaying = false;
    const int stepsPerSecond = static_cast<int>(std::lround(1.0f / step()));
    // With a step of 0.02 s a second has 50 steps: the copy must still be awake after 48 and a
    // ghost after 50. Stopping two steps early keeps rounding in the timer from deciding the
    // result.
    Steps(stepsPerSecond - 2);
    EXPECT_FALSE(Body(remote).isKinematic());
    Steps(2);
    EXPECT_TRUE(Body(remote).isKinematic());
    EXPECT_FALSE(Body(remote).detectCollisions());
    remote->OnClientRpc(NetCarCall::UpdateVehicle_ClientRpc_Short, NetCarMessages::Encode(NetCarState{TickResult{}}));
    EXPECT_TRUE(Body(remote).isKinematic()) << "a short message does not wake a ghost";
    const NetCarState full{TickResult{}, true, Vector3(5, 0, 0), Vector3::zero()};
    remote->OnClientRpc(NetCarCall::UpdateVehicle_ClientRpc_Full, NetCarMessages::Encode(full));
    EXPECT_FALSE(Body(remote).isKinematic());
    // A waking copy is placed at the pose at once. The gradual correction applies only to a copy
    // that is already awake.
    EXPECT_EQ(Body(remote).position(), Vector3(5, 0, 0)) << "woken exactly at the pose";
}

TEST_F(NetCarStateStreamTest, APoseErrorDecaysByATenthPerStepAndTheShortWayRound)
{
    relaying = false;
    // The owner is switched off as well, so the single pose given to the stream below is the only
    // input during the ten steps.
    owner->SetEnabled(false);
    const Vector3 start = Body(remote).position();
    // From a yaw of 0 to 270 the short way is -90 degrees, so the copy has to turn backwards.
    remote->stream.UpdateVehicleFull(TickResult{}, start + Vector3(10, 0, 0), Vector3(0, 270, 0));
    EXPECT_NEAR(remote->stream.rotOffsetAngle, -90.0f, 1e-3f);
    Steps(10);
    // After ten steps 0.9 to the tenth, about 0.349, of the error is left: 3.49 m remain and 6.51
    // m are covered. The yaw has turned by about -58.6 degrees, which reads as 301.4.
    EXPECT_NEAR(remote->stream.posOffset.x, 10.0f * std::pow(0.9f, 10.0f), 1e-3f);
    EXPECT_NEAR(Body(remote).position().x - start.x, 10.0f * (1.0f - std::pow(0.9f, 10.0f)), 1e-3f);
    EXPECT_NEAR(Body(remote).rotation().eulerAngles().y, 360.0f - 90.0f * (1.0f - std::pow(0.9f, 10.0f)), 0.05f);
}

TEST_F(NetCarStateStreamTest, TwoRespawnsWithinHalfASecondLiftTheCarOnce)
{
    game.seconds(1.0);
    Body(owner).SetPosition(Vector3(0, 0, 0));
    owner->DoRespawn();
    // The second call follows at once and must do nothing: no message is sent, and the car stands
    // at 3 instead of 6.
    owner->DoRespawn();
    EXPECT_EQ(Count(NetCarCall::DoRespawn_ServerRpc), 1u);
    EXPECT_FLOAT_EQ(Body(owner).position().y, 3.0f);
    EXPECT_FLOAT_EQ(Body(remote).position().y, 3.0f) << "the copy is placed at the respawn pose";
    const std::size_t before = sent.size();
    Steps(static_cast<int>(std::lround(0.2f / step())));
    // One send interval has passed, so exactly one message is due.
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().call, NetCarCall::UpdateVehicle_ServerRpc_Short) << "the next full pose is 2 s away";
    // Together with the 0.2 s already run this makes 0.6 s since the respawn, past the half second
    // in which another is ignored.
    game.seconds(0.4);
    owner->DoRespawn();
    EXPECT_EQ(Count(NetCarCall::DoRespawn_ServerRpc), 2u);
}

TEST_F(NetCarStateStreamTest, WhileTheOwnerWatchesAnInterstitialItsCopyIsAGhost)
{
    owner->OnInterstitialPreShow();
    // Three seconds hold at least one full pose, which would wake a copy that had merely timed
    // out. This freeze must outlast it until the owner ends it.
    game.seconds(3.0);
    EXPECT_TRUE(Body(remote).isKinematic()) << "the messages that keep coming do not wake it";
    EXPECT_FALSE(Body(owner).isKinematic()) << "the owner's own body drives on";
    owner->OnOnInterstitialClosed();
    EXPECT_FALSE(Body(remote).isKinematic());
}

TEST_F(NetCarStateStreamTest, TheOwnerInTheBackgroundFreezesItsCopyAndSaysWhenItIsBack)
{
    int back = 0;
    NetVehicleController::OnBackFromBackground.Add(EventKey::Explicit(&back), [&] { ++back; });
    game.pause();
    EXPECT_TRUE(Body(remote).isKinematic());
    EXPECT_EQ(back, 0);
    game.resume();
    EXPECT_FALSE(Body(remote).isKinematic());
    EXPECT_EQ(back, 1);
}

TEST_F(NetCarStateStreamTest, AfterASectorLoadsCopiesGoBackToTheirLastFullPose)
{
    // The position from the full pose the fixture waited for, which is where the copy has to
    // return.
    const Vector3 confirmed = remote->stream.lastValidPosition;
    owner->OnPreNewMapSectorLoaded();
    EXPECT_TRUE(Body(remote).isKinematic());
    relaying = false;
    // Delivered directly to the copy while relaying is off, this unfreezes it far below the ground
    // and leaves the last full pose as it was.
    remote->OnClientRpc(NetCarCall::PauseRigidbody_ClientRpc,
                        NetCarMessages::Encode(NetCarPause{false, Vector3(0, -40, 0), Quaternion::identity()}));
    ASSERT_EQ(Body(remote).position(), Vector3(0, -40, 0)) << "fallen while the ground was missing";
    // Relaying must be back on before the sector finishes loading, so that a call the owner makes
    // then can reach the copy.
    relaying = true;
    owner->OnNewMapSectorLoaded();
    EXPECT_EQ(Body(remote).position(), confirmed);
    // Any speed kept from the fall would carry the copy away from the restored position.
    EXPECT_EQ(Body(remote).velocity(), Vector3::zero());
}

TEST_F(NetCarStateStreamTest, APoseThatIsNotFiniteIsDropped)
{
    relaying = false;
    const Vector3 before = Body(remote).position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The two messages take different decoders, one with the NaN in x and one in y, so each path
    // needs its own check.
    remote->OnClientRpc(NetCarCall::UpdateVehicle_ClientRpc_Full,
                        NetCarMessages::Encode(NetCarState{TickResult{}, true, Vector3(nan, 0, 0), Vector3::zero()}));
    remote->OnClientRpc(NetCarCall::DoRespawn_ClientRpc, NetCarMessages::Encode(NetCarRespawn{Vector3(0, nan, 0), Vector3::zero()}));
    // A bad pose might be stored first and only move the body during physics, so one step runs
    // before the check.
    Steps(1);
    EXPECT_EQ(Body(remote).position(), before);
    EXPECT_TRUE(std::isfinite(Body(remote).position().x));
}
