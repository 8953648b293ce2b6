#pragma once
// Mixer assets: a mixer owns a tree of groups under its "Master"; a source routed to a group is
// scaled by the volumes (in dB) of that group and all above it. -80 dB and below is silence.
// Designers expose a group's volume under a name that code sets with SetFloat.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;
    ~AudioMixerGroup();

    const std::string& name() const { return name_; }
    float volume() const { return volumeDb_; }  // dB
    void SetVolume(float dB);
    AudioMixerGroup* parent() const { return parent_.get(); }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    // The group's gain with every group above it, as the mixer applies it.
    float effectiveGain() const { return effective_; }
    int slot() const { return slot_; }

    static float DecibelsToGain(float dB);

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, std::weak_ptr<AudioMixer> mixer);
    void Propagate();

    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    std::vector<std::weak_ptr<AudioMixerGroup>> children_;
    std::weak_ptr<AudioMixer> mixer_;
    float volumeDb_ = 0;
    float effective_ = 1;
    int slot_ = -1;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with its "Master" group.
    static std::shared_ptr<AudioMixer> Create(std::string name);

    std::string name;

    std::shared_ptr<AudioMixerGroup> master() const { return groups_.front(); }
    // A group under parent (the master when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // Groups whose path ("Master/Music/Stingers") contains subPath; empty subPath gives all.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Makes the volume of group settable as the named parameter.
    void ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
    // False (and the value untouched) for a name that was not exposed.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    // Back to the level the designer gave the group.
    bool ClearFloat(std::string_view parameter);

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
        float designed;
    };
    const Exposed* Find(std::string_view parameter) const;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace engine
