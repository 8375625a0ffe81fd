/*
 * Keeps a tree of mixer groups whose volumes and pitches lie in one flat array in the mixer, not
 * in the groups. Snapshots hold arrays of the same layout, and a transition blends the current
 * array towards a snapshot's a little with each Advance. A value set through an exposed parameter
 * hides the blended one until it is cleared. What a source hears of a group is its own value
 * multiplied by those of its parents.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kValuesPerGroup = 2;

// Group 2 starts at index 4. The values of a group lie side by side, so adding a group at the end
// moves no existing index.
int Slot(int group, MixerProperty property)
{
    return group * kValuesPerGroup + static_cast<int>(property);
}

float Clamped(MixerProperty property, float value)
{
    // std::clamp lets NaN through, so it is replaced first by the neutral value: 0 dB or pitch 1.
    if (std::isnan(value)) return property == MixerProperty::Volume ? 0.0f : 1.0f;
    if (property == MixerProperty::Volume) return std::clamp(value, kSilentDecibels, kMaxDecibels);
    return std::clamp(value, kMinMixerPitch, kMaxMixerPitch);
}
}  // namespace

float DecibelsToLinear(float decibels)
{
    // The floor counts as true silence, not as a very small gain. The negated comparison also
    // sends NaN here. Above the floor, -20 dB gives 10^-1 = 0.1.
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float LinearToDecibels(float linear)
{
    // The logarithm of zero is minus infinity, so zero, negative values and NaN go straight to the
    // floor.
    if (!(linear > 0.0f)) return kSilentDecibels;
    return std::max(kSilentDecibels, 20.0f * std::log10(linear));
}

// ---- groups ----

std::string AudioMixerGroup::path() const
{
    return parentGroup ? parentGroup->path() + "/" + groupName : groupName;
}

float AudioMixerGroup::volumeDecibels() const
{
    return owner->Value(index, MixerProperty::Volume);
}

float AudioMixerGroup::pitch() const
{
    return owner->Value(index, MixerProperty::Pitch);
}

float AudioMixerGroup::EffectiveGain() const
{
    const float own = DecibelsToLinear(volumeDecibels());
    // Linear gains multiply where decibels would add: -20 dB under a parent at -20 dB gives 0.1 *
    // 0.1 = 0.01, which is -40 dB. A silent parent silences everything below it.
    return parentGroup ? own * parentGroup->EffectiveGain() : own;
}

float AudioMixerGroup::EffectivePitch() const
{
    return parentGroup ? pitch() * parentGroup->EffectivePitch() : pitch();
}

// ---- snapshots ----

void AudioMixerSnapshot::SetValue(const AudioMixerGroup& group, MixerProperty property, float value)
{
    // A group's index has meaning only in its own mixer; with a foreign group it would address
    // another group's value or run past the array.
    if (&group.audioMixer() != owner) return;
    values[static_cast<std::size_t>(Slot(group.index, property))] = Clamped(property, value);
}

float AudioMixerSnapshot::GetValue(const AudioMixerGroup& group, MixerProperty property) const
{
    if (&group.audioMixer() != owner) return Clamped(property, 0.0f);
    return values[static_cast<std::size_t>(Slot(group.index, property))];
}

void AudioMixerSnapshot::TransitionTo(float timeToReach)
{
    owner->StartTransition(*this, timeToReach);
}

// ---- the mixer ----

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name)
{
    // The mixer has to be owned by a shared_ptr from the start, because Share calls
    // shared_from_this.
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

AudioMixer::AudioMixer(std::string name) : mixerName(std::move(name))
{
    // The master group must come first: masterGroup takes the front, and the two values below
    // belong to index 0.
    groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr, 0)));
    current = {0.0f, 1.0f};
    from = current;
    auto& first = snapshots.emplace_back(new AudioMixerSnapshot(*this, "Snapshot"));
    first->values = current;
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroupPtr AudioMixer::Share(AudioMixerGroup& group)
{
    // The pointer addresses the group but shares ownership of the mixer, so whoever holds a group
    // keeps the whole mixer alive.
    return AudioMixerGroupPtr(shared_from_this(), &group);
}

AudioMixerGroupPtr AudioMixer::masterGroup()
{
    return Share(*groups.front());
}

AudioMixerGroupPtr AudioMixer::AddGroup(std::string name, const AudioMixerGroup& parent)
{
    if (&parent.audioMixer() != this) return nullptr;
    const int index = static_cast<int>(groups.size());
    auto* parentGroup = groups[static_cast<std::size_t>(parent.index)].get();
    groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), parentGroup, index)));
    // The current values, the start of a transition and all snapshots grow together, because
    // Advance walks them with one index, even when a group is added in mid-transition. The new
    // group rests at 0 dB and pitch 1.
    for (auto* list : {&current, &from}) list->insert(list->end(), {0.0f, 1.0f});
    for (auto& snapshot : snapshots) snapshot->values.insert(snapshot->values.end(), {0.0f, 1.0f});
    return Share(*groups.back());
}

bool AudioMixer::ExposeParameter(std::string name, const AudioMixerGroup& group, MixerProperty property)
{
    // Parameter names stay unique. One value may still be exposed under two names; if both are
    // overridden, Value takes the one exposed first.
    if (&group.audioMixer() != this || FindExposed(name)) return false;
    exposed.push_back({std::move(name), group.index, property});
    return true;
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name)
{
    auto& snapshot = snapshots.emplace_back(new AudioMixerSnapshot(*this, std::move(name)));
    // Copies the blended values only; overrides set through exposed parameters do not enter the
    // snapshot.
    snapshot->values = current;
    return *snapshot;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name)
{
    for (auto& snapshot : snapshots) {
        if (snapshot->name() == name) return snapshot.get();
    }
    return nullptr;
}

std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(std::string_view subPath)
{
    std::vector<AudioMixerGroupPtr> found;
    if (subPath.empty()) return found;
    for (auto& group : groups) {
        const std::string full = group->path();
        const bool whole = full == subPath;
        // A partial path must begin right after a slash: "Music" matches "Master/Music" but not
        // "Master/OldMusic". The size test comes first, so the index of that slash cannot go below
        // zero.
        const bool tail = full.size() > subPath.size() && full.ends_with(subPath) &&
                          full[full.size() - subPath.size() - 1] == '/';
        if (whole || tail) found.push_back(Share(*group));
    }
    return found;
}

AudioMixerGroupPtr AudioMixer::FindGroup(std::string_view path)
{
    for (auto& group : groups) {
        if (group->path() == path) return Share(*group);
    }
    return nullptr;
}

std::vector<std::string> AudioMixer::exposedParameters() const
{
    std::vector<std::string> names;
    for (const Exposed& entry : exposed) names.push_back(entry.name);
    return names;
}

AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name)
{
    for (Exposed& entry : exposed) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(int group, MixerProperty property) const
{
    for (const Exposed& entry : exposed) {
        if (entry.overridden && entry.group == group && entry.property == property) return &entry;
    }
    return nullptr;
}

float AudioMixer::Value(int group, MixerProperty property) const
{
    if (const Exposed* entry = FindExposed(group, property)) return entry->value;
    return current[static_cast<std::size_t>(Slot(group, property))];
}

bool AudioMixer::SetFloat(std::string_view parameterName, float value)
{
    Exposed* entry = FindExposed(parameterName);
    if (!entry) return false;
    entry->value = Clamped(entry->property, value);
    entry->overridden = true;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameterName, float& value) const
{
    for (const Exposed& entry : exposed) {
        if (entry.name != parameterName) continue;
        // Without an override this reads the blended value, which may be in mid-transition. An
        // unknown name leaves the caller's variable untouched.
        value = entry.overridden ? entry.value : current[static_cast<std::size_t>(Slot(entry.group, entry.property))];
        return true;
    }
    return false;
}

bool AudioMixer::ClearFloat(std::string_view parameterName)
{
    Exposed* entry = FindExposed(parameterName);
    if (!entry) return false;
    // The value falls back at once to the blended one, which transitions have kept moving behind
    // the override.
    entry->overridden = false;
    return true;
}

void AudioMixer::StartTransition(const AudioMixerSnapshot& snapshot, float seconds)
{
    // Starting from the current values lets a transition that interrupts another go on from where
    // that one stood, without a jump.
    from = current;
    target = &snapshot;
    transitionElapsed = 0.0f;
    transitionSeconds = std::max(0.0f, seconds);
    // A zero, negative or NaN time is applied here, so the new values are in place when the call
    // returns.
    if (transitionSeconds == 0.0f) Advance(0.0f);
}

void AudioMixer::Advance(float seconds)
{
    if (!target) return;
    transitionElapsed += std::max(0.0f, seconds);
    const float t = transitionSeconds > 0.0f ? std::min(1.0f, transitionElapsed / transitionSeconds) : 1.0f;
    // The blend is linear in decibels: 0.5 s into a 2 s transition t is 0.25, so a volume going
    // from 0 to -20 dB stands at -5 dB.
    for (std::size_t i = 0; i < current.size(); ++i) current[i] = from[i] + (target->values[i] - from[i]) * t;
    if (t >= 1.0f) target = nullptr;
}
