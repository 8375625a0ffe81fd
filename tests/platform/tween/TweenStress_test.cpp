// Random play of every control, also from inside callbacks, over tweens and sequences of all loop kinds.
// Whatever happens, values of 0 -> 1 tweens stay in 0..1, dead handles stay dead, and the engine never hangs.
#include <random>

#include "TweenFixture.h"

namespace {
struct TweenStress : TweenFixture {
    std::mt19937 random{20240611u};
    // Sized once and never resized, because the tweens' getters and setters hold references to its
    // elements.
    std::vector<float> values = std::vector<float>(24, 0.0f);
    std::vector<Tween> handles;
    // Holds the tweens killed one by one in Act; those killed by id are checked after KillAll.
    std::vector<Tween> killed;

    // Gives 0 to count - 1, so count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    float Seconds(float most) { return std::uniform_real_distribution<float>(0.0f, most)(random); }

    Tween Make()
    {
        // Several tweens may share a slot. A start read from it is already in 0..1, which keeps
        // the range check valid.
        float& slot = values[static_cast<std::size_t>(Pick(static_cast<int>(values.size())))];
        Tween tween = tweens.To([&slot] { return slot; }, [&slot](float v) { slot = v; }, 1.0f, Seconds(1.0f));
        // None of these eases overshoots, and the range check relies on that.
        const Ease eases[] = {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InCubic};
        tween.SetEase(eases[Pick(4)]).SetDelay(Pick(3) == 0 ? Seconds(0.5f) : 0.0f).SetId(Pick(4));
        // The loop count is -1 (endless) to 2. Incremental is left out because it would climb past
        // 1.
        if (Pick(3) == 0) tween.SetLoops(Pick(4) - 1, Pick(2) == 0 ? LoopType::Restart : LoopType::Yoyo);
        if (Pick(4) == 0) tween.From(1.0f);
        if (Pick(3) == 0) tween.OnComplete([this] { Act(); });
        if (Pick(4) == 0) tween.OnUpdate([this] { if (Pick(20) == 0) Act(); });
        return tween;
    }

    // The elements made here are not put in handles: a tween inside a sequence ignores its own
    // Kill, which would break the check that killed tweens are dead.
    Tween MakeSequence()
    {
        Sequence sequence = tweens.CreateSequence();
        for (int i = 0, count = 1 + Pick(4); i < count; ++i) {
            switch (Pick(5)) {
            case 0: sequence.Join(Make()); break;
            case 1: sequence.Insert(Seconds(1.0f), Make()); break;
            case 2: sequence.AppendInterval(Seconds(0.3f)); break;
            case 3: sequence.AppendCallback([this] { if (Pick(4) == 0) Act(); }); break;
            default: sequence.Append(Make()); break;
            }
        }
        if (Pick(2) == 0) sequence.SetLoops(Pick(4) - 1, Pick(2) == 0 ? LoopType::Restart : LoopType::Yoyo);
        sequence.SetId(Pick(4));
        return sequence;
    }

    void Act()
    {
        // The empty test comes first so that the pick of a handle below always has a range to draw
        // from.
        if (handles.empty() || Pick(6) == 0) {
            handles.push_back(Pick(3) == 0 ? MakeSequence() : Make());
            if (Pick(3) != 0) handles.back().Play();
            return;
        }
        Tween& tween = handles[static_cast<std::size_t>(Pick(static_cast<int>(handles.size())))];
        switch (Pick(14)) {
        case 0: tween.PlayBackwards(); break;
        case 1: tween.Flip(); break;
        case 2: tween.Pause(); break;
        case 3: tween.Complete(Pick(2) == 0); break;
        case 4: tween.Rewind(Pick(2) == 0); break;
        case 5: tween.Restart(Pick(2) == 0); break;
        case 6: tween.Goto(Seconds(3.0f), Pick(2) == 0); break;
        case 7: killed.push_back(tween); tween.Kill(Pick(2) == 0); break;
        case 8: tweens.KillById(Pick(4)); break;
        // Five of the 14 draws land here, so tweens keep getting played against the controls that
        // stop them.
        default: tween.Play(); break;
        }
    }
};
}  // namespace

TEST_F(TweenStress, AnyMixOfControlsKeepsTweensSound)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Reseeding restarts the draws for this seed, but the slot values carry over from the seed
        // before.
        random.seed(seed);
        for (int round = 0; round < 400; ++round) {
            for (int i = 0, count = Pick(4); i < count; ++i) Act();
            harness.frames(1, Seconds(0.4f));
            for (float v : values) {
                ASSERT_GE(v, -1e-4f);
                ASSERT_LE(v, 1.0f + 1e-4f);
            }
            for (const Tween& dead : killed) ASSERT_FALSE(dead.IsActive());
        }
        tweens.KillAll();
        for (const Tween& tween : handles) ASSERT_FALSE(tween.IsActive());
        handles.clear();
        killed.clear();
    }
}
