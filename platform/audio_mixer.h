// platform/audio_mixer.h: the mixer that every sound is routed through. A mixer is a tree of groups under
// "Master"; each group has a volume in decibels (-80 is silence, 0 unity, at most +20) and a pitch ratio that
// scales the playback speed of everything routed through it. A group's level and pitch come from the mixer's
// snapshots, unless an exposed parameter bound to them was set by name (SetFloat), which holds until
// ClearFloat hands the value back to the snapshots. TransitionTo moves every snapshot value from where it
// stands to the snapshot's over a time, in unscaled seconds, stepped with the frame by the audio system.
//
// Mixers are shared assets: holding a group keeps its mixer alive. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AudioMixer;
class AudioMixerSnapshot;
class Engine;

inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;
inline constexpr float kMinMixerPitch = 0.01f;
inline constexpr float kMaxMixerPitch = 10.0f;

// -80 dB and below give 0; 0 dB gives 1.
float DecibelsToLinear(float decibels);
// 0 and below give -80 dB.
float LinearToDecibels(float linear);

enum class MixerProperty : int { Volume = 0, Pitch = 1 };

class AudioMixerGroup {
public:
    const std::string& name() const { return groupName; }
    std::string path() const;   // "Master/FX/CAR"
    AudioMixerGroup* parent() const { return parentGroup; }
    AudioMixer& audioMixer() const { return *owner; }

    float volumeDecibels() const;   // the value in force: exposed override or snapshot blend
    float pitch() const;
    // The product over this group and its ancestors: what a source routed here is multiplied by.
    float EffectiveGain() const;
    float EffectivePitch() const;

private:
    friend class AudioMixer;
    friend class AudioMixerSnapshot;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parentOfGroup, int indexInMixer)
        : owner(&mixer), groupName(std::move(name)), parentGroup(parentOfGroup), index(indexInMixer)
    {
    }
    AudioMixer* owner;
    std::string groupName;
    AudioMixerGroup* parentGroup;
    int index;
};

// Shares ownership of the whole mixer.
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixerSnapshot {
public:
    const std::string& name() const { return snapshotName; }
    AudioMixer& audioMixer() const { return *owner; }
    // Authoring: the value this snapshot gives a group's property (clamped to its range).
    void SetValue(const AudioMixerGroup& group, MixerProperty property, float value);
    float GetValue(const AudioMixerGroup& group, MixerProperty property) const;
    // Blends every snapshot value from its present value to this snapshot's over timeToReach unscaled
    // seconds (0 or less: at once). A transition under way is replaced from where it stands.
    void TransitionTo(float timeToReach);

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer& mixer, std::string name) : owner(&mixer), snapshotName(std::move(name)) {}
    AudioMixer* owner;
    std::string snapshotName;
    std::vector<float> values;   // two per group: volume, pitch
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with the group "Master" and the snapshot "Snapshot" (0 dB, pitch 1). The audio system's
    // CreateMixer also steps its transitions; a mixer made here alone only changes at TransitionTo(0) and
    // through its exposed parameters.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return mixerName; }
    // The engine whose audio system steps this mixer; null for a mixer made alone or once that engine is gone.
    Engine* engine() const { return host; }

    // ---- authoring ----
    AudioMixerGroupPtr masterGroup();
    // A new group under parent (a group of this mixer), at 0 dB and pitch 1 in every snapshot.
    AudioMixerGroupPtr AddGroup(std::string name, const AudioMixerGroup& parent);
    // Binds a name to a group's property; false when the name is taken or the group is of another mixer.
    bool ExposeParameter(std::string name, const AudioMixerGroup& group, MixerProperty property);
    AudioMixerSnapshot& AddSnapshot(std::string name);   // starts as a copy of the current values
    AudioMixerSnapshot* FindSnapshot(std::string_view name);

    // ---- lookups ----
    // Groups whose path is subPath or ends with "/" + subPath, in creation order ("Master/MUSIC", "MUSIC").
    std::vector<AudioMixerGroupPtr> FindMatchingGroups(std::string_view subPath);
    AudioMixerGroupPtr FindGroup(std::string_view path);   // the exact path, or null
    std::vector<std::string> exposedParameters() const;

    // ---- exposed parameters ----
    // Unknown names give false and change nothing. Volumes are clamped to -80..20 dB, pitches to 0.01..10.
    bool SetFloat(std::string_view parameterName, float value);
    bool GetFloat(std::string_view parameterName, float& value) const;
    bool ClearFloat(std::string_view parameterName);

    // Moves a snapshot transition on; the audio system calls it once per frame with the unscaled delta.
    void Advance(float seconds);

private:
    friend class AudioMixerGroup;
    friend class AudioMixerSnapshot;
    friend class AudioSystem;
    struct Exposed {
        std::string name;
        int group;
        MixerProperty property;
        bool overridden = false;
        float value = 0.0f;
    };

    explicit AudioMixer(std::string name);
    float Value(int group, MixerProperty property) const;
    const Exposed* FindExposed(int group, MixerProperty property) const;
    Exposed* FindExposed(std::string_view name);
    void StartTransition(const AudioMixerSnapshot& target, float seconds);
    AudioMixerGroupPtr Share(AudioMixerGroup& group);

    std::string mixerName;
    Engine* host = nullptr;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;       // [0] is Master
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots;
    std::vector<Exposed> exposed;
    std::vector<float> current;      // the snapshot blend, two per group
    std::vector<float> from;         // the blend when the transition began
    const AudioMixerSnapshot* target = nullptr;
    float transitionSeconds = 0.0f;
    float transitionElapsed = 0.0f;
};
