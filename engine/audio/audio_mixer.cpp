/*
 * Maintains a tree of volume groups and feeds their combined linear gains to the shared voice
 * mixer. A volume change recomputes the group's gain from its parent's and then walks down the
 * children, so the voice mixer needs only one finished number per slot. Groups hold their parent
 * strongly and their children weakly, which avoids ownership cycles, while the AudioMixer keeps
 * its groups alive. Exposed parameters are names through which a group's volume is set, read or
 * restored.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/voice_mixer.h"
#include "engine/core/log.h"

namespace engine {

float AudioMixerGroup::DecibelsToGain(float dB) {
    // The negated comparison also sends NaN to silence. Otherwise -20 dB gives 0.1, 0 dB gives 1,
    // and levels above 20 dB stay at a gain of 10.
    if (!(dB > -80.f)) return 0.f;
    return std::pow(10.f, std::min(dB, 20.f) / 20.f);
}

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                 std::weak_ptr<AudioMixer> mixer)
    : name_(std::move(name)), parent_(std::move(parent)), mixer_(std::move(mixer)) {
    slot_ = detail::VoiceMixer::Instance().AllocateGroup();
    if (slot_ < 0) Log::Warning("[Audio] Too many mixer groups; '" + name_ + "' plays at full level");
    // Pushes the starting gain at once, so a new group takes on its parent's current level without
    // waiting for a SetVolume.
    Propagate();
}

AudioMixerGroup::~AudioMixerGroup() { detail::VoiceMixer::Instance().ReleaseGroup(slot_); }

void AudioMixerGroup::SetVolume(float dB) {
    volumeDb_ = std::clamp(dB, -80.f, 20.f);
    Propagate();
}

void AudioMixerGroup::Propagate() {
    // The parent's gain must already be current, hence the top-down order. A group at -20 dB under
    // a parent with gain 0.1 ends up at 0.01.
    effective_ = DecibelsToGain(volumeDb_) * (parent_ ? parent_->effective_ : 1.f);
    detail::VoiceMixer::Instance().SetGroupGain(slot_, effective_);
    for (auto it = children_.begin(); it != children_.end();) {
        if (auto child = it->lock()) {
            child->Propagate();
            ++it;
        } else {
            // Children that have been destroyed are dropped from the list during this walk.
            it = children_.erase(it);
        }
    }
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->name = std::move(name);
    mixer->groups_.push_back(std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", nullptr, mixer)));
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parent) {
    // A missing parent, or one from another mixer, is silently replaced by the master group, so
    // trees of different mixers never join.
    if (!parent || parent->mixer_.lock().get() != this) parent = master();
    auto group = std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(groupName), parent, weak_from_this()));
    parent->children_.push_back(group);
    groups_.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups_) {
        std::string path = g->name();
        // Paths grow from the group up to the root, as in "Master/Music/Drums". The match is on
        // any substring, so "Music" finds that group and also those beneath it.
        for (AudioMixerGroup* p = g->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        if (subPath.empty() || path.find(subPath) != std::string::npos) out.push_back(g);
    }
    return out;
}

void AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
    if (!group) return;
    for (auto& e : exposed_) {
        if (e.name == parameter) {
            e.group = std::move(group);
            // Exposing a known name again rebinds it, and the new group's present volume becomes
            // the one to restore. It is read through e.group because group has been moved from.
            e.designed = e.group->volume();
            return;
        }
    }
    // Taken before the move below empties the pointer.
    float designed = group->volume();
    exposed_.push_back({std::move(parameter), std::move(group), designed});
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view parameter) const {
    for (const auto& e : exposed_)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const Exposed* e = Find(parameter);
    if (!e) {
        Log::Warning("[Audio] Mixer '" + name + "' has no exposed parameter '" + std::string(parameter) + "'");
        return false;
    }
    // SetVolume clamps, so after setting 30 GetFloat reports 20.
    e->group->SetVolume(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const Exposed* e = Find(parameter);
    // An unknown name leaves value untouched and, unlike SetFloat, logs nothing.
    if (!e) return false;
    value = e->group->volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    // Restores the volume the group had when it was exposed.
    e->group->SetVolume(e->designed);
    return true;
}

}  // namespace engine
