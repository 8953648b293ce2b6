/*
 * Mixes clips into interleaved stereo blocks, with a control side that owns the voices and a
 * render side that plays them. Control calls such as Start and Seek queue commands under a mutex;
 * Render drains the queue, applies the commands to its own voice records and sums the voices
 * through Mix. Results come back through atomics: a voice's position, and the generation that last
 * ended in its slot. Collect has to be called regularly on the control side, since a finished
 * voice's slot and clip are released there and not by Render.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Positions are fixed point with 32 fractional bits: frame 1.5 is 1.5 * 2^32, where pos >> 32
// gives frame 1 and the low 32 bits times kFrac give 0.5.
constexpr int64_t kOne = int64_t(1) << 32;
constexpr float kFrac = 1.f / 4294967296.f;

// Left and right gains of a balance pan: centre keeps both sides at full level.
void PanGains(float gain, float pan, float& l, float& r) {
    pan = std::clamp(pan, -1.f, 1.f);
    // With gain 1 and pan 0.5 the left side drops to 0.5 and the right stays at 1; the min keeps
    // the nearer side from rising above gain.
    l = gain * std::min(1.f, 1.f - pan);
    r = gain * std::min(1.f, 1.f + pan);
}
// n output frames of one voice whose every read, idx and idx + 1, is inside the clip.
template <bool Mono, bool Ramp>
int64_t Run(const float* s, int ch, float* o, int n, int64_t pos, int64_t step, float& gl, float& gr, float dl,
            float dr) {
    // There are no bounds checks in this loop, so Mix has to choose n so that idx + 1 stays in the
    // clip. The gains are references because the ramp may go on after this run, at the clip's edge
    // or after a loop.
    for (int k = 0; k < n; ++k) {
        const int64_t idx = (pos >> 32) * (Mono ? 1 : ch);
        const float f = static_cast<float>(static_cast<uint32_t>(pos)) * kFrac;
        const float a = s[idx];
        const float l = a + (s[idx + (Mono ? 1 : ch)] - a) * f;
        float r = l;
        if constexpr (!Mono) {
            const float b = s[idx + 1];
            r = b + (s[idx + ch + 1] - b) * f;
        }
        o[2 * k] += l * gl;
        o[2 * k + 1] += r * gr;
        if constexpr (Ramp) {
            gl += dl;
            gr += dr;
        }
        pos += step;
    }
    return pos;
}

}  // namespace

VoiceMixer::VoiceMixer() {
    freeSlots_.reserve(kMaxVoices);
    // Filled from the top down so that pop_back hands out slot 0 first.
    for (int i = kMaxVoices - 1; i >= 0; --i) freeSlots_.push_back(static_cast<uint32_t>(i));
    usedSlots_.reserve(kMaxVoices);
    for (int i = kMaxGroups - 1; i >= 0; --i) freeGroups_.push_back(i);
    for (auto& g : groupGain_) g.store(1.f, std::memory_order_relaxed);
    queue_.reserve(4096);
    drained_.reserve(4096);
    // Render appends to this list, and a slot is in it at most once per voice, so the reserve
    // spares the audio callback an allocation.
    playing_.reserve(kMaxVoices);
}

// What a voice keeps alive (its mixer group) gives its group slot back to this mixer as it goes, so
// it goes while every member is still here, not with the slots after the free lists are gone.
VoiceMixer::~VoiceMixer() {
    for (MainSlot& m : main_) {
        m.keepAlive.reset();
        m.clip.reset();
    }
}

VoiceMixer& VoiceMixer::Instance() {
    static VoiceMixer mixer;
    return mixer;
}

void VoiceMixer::Push(const Command& c) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(c);
}

VoiceId VoiceMixer::Start(std::shared_ptr<const ClipData> clip, const VoiceParams& params, int64_t startFrame,
                          double delaySeconds, std::shared_ptr<const void> keepAlive) {
    // An empty clip is refused here, which is what lets the clamps to frames - 1 below and in Seek
    // work. A full mixer also returns an empty id, until Collect frees a slot.
    if (!clip || clip->frames <= 0 || freeSlots_.empty()) return {};
    uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    usedSlots_.push_back(slot);
    ++inUse_;
    MainSlot& m = main_[slot];
    // The generation tells this voice from earlier ones in the same slot, so old ids stop
    // matching. Zero is skipped on wraparound and so is not handed out.
    if (++m.generation == 0) m.generation = 1;
    m.inUse = true;
    m.stopSent = false;
    m.startFrame = std::clamp<int64_t>(startFrame, 0, clip->frames - 1);
    m.keepAlive = std::move(keepAlive);
    // The command carries a raw pointer, taken before the clip is moved away below. The slot's
    // shared_ptr keeps the samples alive until the render side reports the voice ended.
    Command c{Op::Start, slot, m.generation, clip.get(), params, m.startFrame, std::max(0.0, delaySeconds)};
    m.clip = std::move(clip);
    Push(c);
    return {slot, m.generation};
}

void VoiceMixer::Stop(VoiceId id) {
    if (!IsActive(id)) return;
    // The id turns inactive at once and later calls on it are ignored, but the slot stays taken
    // until the render side has handled the stop and Collect has run.
    main_[id.slot].stopSent = true;
    Push({Op::Stop, id.slot, id.generation, nullptr, {}, 0, 0});
}

void VoiceMixer::SetPaused(VoiceId id, bool paused) {
    if (!IsActive(id)) return;
    Push({paused ? Op::Pause : Op::Resume, id.slot, id.generation, nullptr, {}, 0, 0});
}

void VoiceMixer::SetParams(VoiceId id, const VoiceParams& params) {
    if (!IsActive(id)) return;
    Push({Op::Params, id.slot, id.generation, nullptr, params, 0, 0});
}

void VoiceMixer::Seek(VoiceId id, int64_t frame) {
    if (!IsActive(id)) return;
    MainSlot& m = main_[id.slot];
    frame = std::clamp<int64_t>(frame, 0, m.clip->frames - 1);
    m.startFrame = frame;
    Push({Op::Seek, id.slot, id.generation, nullptr, {}, frame, 0});
}

bool VoiceMixer::IsActive(VoiceId id) const {
    if (!id.valid() || id.slot >= kMaxVoices) return false;
    const MainSlot& m = main_[id.slot];
    return m.inUse && m.generation == id.generation && !m.stopSent &&
           status_[id.slot].endedGeneration.load(std::memory_order_acquire) != id.generation;
}

double VoiceMixer::Position(VoiceId id) const {
    if (!IsActive(id)) return 0;
    const Status& s = status_[id.slot];
    // Until Render has applied the start, the status still belongs to the slot's previous voice,
    // so the requested start frame is reported instead.
    if (s.positionGeneration.load(std::memory_order_acquire) != id.generation)
        return static_cast<double>(main_[id.slot].startFrame);
    return static_cast<double>(s.position.load(std::memory_order_relaxed)) / static_cast<double>(kOne);
}

void VoiceMixer::Collect() {
    for (size_t i = 0; i < usedSlots_.size();) {
        uint32_t slot = usedSlots_[i];
        MainSlot& m = main_[slot];
        // This acquire pairs with the release in End: once the generation matches, the render side
        // has finished with the clip and it can be dropped.
        if (status_[slot].endedGeneration.load(std::memory_order_acquire) == m.generation) {
            m.inUse = false;
            m.clip.reset();
            m.keepAlive.reset();
            freeSlots_.push_back(slot);
            // The last entry moves into the gap, so i stays put to examine it next.
            usedSlots_[i] = usedSlots_.back();
            usedSlots_.pop_back();
            --inUse_;
        } else {
            ++i;
        }
    }
}

int VoiceMixer::AllocateGroup() {
    if (freeGroups_.empty()) return -1;
    int slot = freeGroups_.back();
    freeGroups_.pop_back();
    groupGain_[slot].store(1.f, std::memory_order_relaxed);
    return slot;
}

void VoiceMixer::ReleaseGroup(int slot) {
    if (slot < 0 || slot >= kMaxGroups) return;
    // Back to unity, so a voice that still names this slot plays at its own gain. The slot goes
    // straight onto the free list, so release it once per allocation.
    groupGain_[slot].store(1.f, std::memory_order_relaxed);
    freeGroups_.push_back(slot);
}

void VoiceMixer::SetGroupGain(int slot, float linear) {
    if (slot >= 0 && slot < kMaxGroups) groupGain_[slot].store(linear, std::memory_order_relaxed);
}

void VoiceMixer::Reset() {
    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    drained_.clear();
    // The render side's own lists are changed here without a lock, so Render must not run at the
    // same time.
    for (uint32_t slot : playing_) voices_[slot] = Voice{};
    playing_.clear();
    for (uint32_t slot : usedSlots_) {
        MainSlot& m = main_[slot];
        // Marking the generation as ended makes ids from before the reset inactive, even though no
        // Stop was applied.
        status_[slot].endedGeneration.store(m.generation, std::memory_order_release);
        m.inUse = false;
        m.clip.reset();
        m.keepAlive.reset();
        freeSlots_.push_back(slot);
    }
    usedSlots_.clear();
    inUse_ = 0;
    masterGain_.store(1.f);
    listenerPaused_.store(false);
}

// ---- render side ----

void VoiceMixer::End(uint32_t slot) {
    Voice& v = voices_[slot];
    v.active = false;
    v.clip = nullptr;
    status_[slot].endedGeneration.store(v.generation, std::memory_order_release);
}

void VoiceMixer::Apply(const Command& c) {
    Voice& v = voices_[c.slot];
    if (c.op == Op::Start) {
        if (v.active) {
            // A slot is reused only once its last voice ended, so this is a leftover of a reset.
            End(c.slot);
        }
        v = Voice{};
        v.clip = c.clip;
        v.generation = c.generation;
        v.params = c.params;
        v.position = c.frame * kOne;
        // Played backwards from frame 0 a voice would end after one sample, so it starts on the
        // last frame instead: 999 for a clip of 1000.
        if (c.params.pitch < 0 && c.frame == 0) v.position = (static_cast<int64_t>(c.clip->frames) - 1) * kOne;
        v.delay = static_cast<int64_t>(std::llround(c.delay * outputRate_));
        v.active = true;
        v.fresh = true;
        status_[c.slot].position.store(v.position, std::memory_order_relaxed);
        // Stored after the position, with release, so that a reader who sees the new generation
        // also sees this voice's position.
        status_[c.slot].positionGeneration.store(v.generation, std::memory_order_release);
        playing_.push_back(c.slot);
        return;
    }
    // Drops commands for a voice that ended by itself before they arrived, so they can't touch a
    // newer voice in the slot.
    if (!v.active || v.generation != c.generation) return;
    switch (c.op) {
        case Op::Stop:
            End(c.slot);
            break;
        case Op::Pause:
            v.paused = true;
            break;
        case Op::Resume:
            v.paused = false;
            break;
        case Op::Params:
            v.params = c.params;
            break;
        case Op::Seek:
            v.position = c.frame * kOne;
            status_[c.slot].position.store(v.position, std::memory_order_relaxed);
            break;
        case Op::Start:
            break;
    }
}

bool VoiceMixer::Mix(Voice& v, float* out, int frames, float master) {
    const ClipData& c = *v.clip;
    const int64_t end = static_cast<int64_t>(c.frames) * kOne;
    // Source frames per output frame: a 22050 Hz clip at 44100 Hz output and pitch 1 advances by
    // 0.5 * 2^32. It is worked out anew for each block, so pitch changes take hold at the next
    // one.
    const int64_t step = static_cast<int64_t>(
        std::llround(static_cast<double>(c.frequency) / outputRate_ * v.params.pitch * static_cast<double>(kOne)));
    int i = 0;
    if (v.delay > 0) {
        // A delay of 700 frames with blocks of 512 uses up the first block, leaves 188 and starts
        // the sound at frame 188 of the second.
        if (v.delay >= frames) {
            v.delay -= frames;
            return true;
        }
        i = static_cast<int>(v.delay);
        v.delay = 0;
    }
    float tl, tr;
    int group = v.params.group;
    float gain = std::max(0.f, v.params.gain) * master *
                 (group >= 0 && group < kMaxGroups ? groupGain_[group].load(std::memory_order_relaxed) : 1.f);
    PanGains(gain, v.params.pan, tl, tr);
    // A new voice begins at its target gain; later changes glide across one block to avoid clicks.
    if (v.fresh) {
        v.gainL = tl;
        v.gainR = tr;
        v.fresh = false;
    }
    const float inv = 1.f / static_cast<float>(frames - i);
    float gl = v.gainL, gr = v.gainR;
    const float dl = (tl - gl) * inv, dr = (tr - gr) * inv;
    const float* s = c.samples.data();
    const int ch = c.channels;
    const int last = c.frames - 1;
    int64_t pos = v.position;
    bool alive = true;

    while (i < frames) {
        if (pos >= end || pos < 0) {
            if (!v.params.loop || end == 0) {
                alive = false;
                break;
            }
            // The remainder keeps the overshoot, so the loop stays in time: in a clip of 4 frames,
            // 4.5 becomes 0.5. C++ keeps the sign, so -0.25 needs end added to become 3.75.
            pos %= end;
            if (pos < 0) pos += end;
        }
        const int64_t safeEnd = end - kOne;  // frames whose next sample is inside the clip
        int n = 0;
        if (step > 0 && pos < safeEnd)
            n = static_cast<int>(std::min<int64_t>(frames - i, (safeEnd - pos + step - 1) / step));
        if (n > 0) {
            float* o = out + 2 * i;
            const bool ramp = dl != 0.f || dr != 0.f;
            if (ch == 1)
                pos = ramp ? Run<true, true>(s, 1, o, n, pos, step, gl, gr, dl, dr)
                           : Run<true, false>(s, 1, o, n, pos, step, gl, gr, dl, dr);
            else
                pos = ramp ? Run<false, true>(s, ch, o, n, pos, step, gl, gr, dl, dr)
                           : Run<false, false>(s, ch, o, n, pos, step, gl, gr, dl, dr);
            i += n;
            continue;
        }
        // One sample at the clip's edge, or played backwards / held still.
        const int64_t idx = pos >> 32;
        const float f = static_cast<float>(pos & 0xffffffff) * kFrac;
        // Past the last frame a loop blends into frame 0, while a one-shot blends towards silence.
        const int64_t next = idx < last ? idx + 1 : (v.params.loop ? 0 : -1);
        const int right = ch > 1 ? 1 : 0;
        const float al = s[idx * ch], ar = s[idx * ch + right];
        const float bl = next >= 0 ? s[next * ch] : 0.f, br = next >= 0 ? s[next * ch + right] : 0.f;
        out[2 * i] += (al + (bl - al) * f) * gl;
        out[2 * i + 1] += (ar + (br - ar) * f) * gr;
        gl += dl;
        gr += dr;
        pos += step;
        ++i;
    }
    // Wraps now, so that the position Render publishes lies inside the clip. A one-shot that runs
    // out exactly at the block's end is reported as ended in the next block.
    if (alive && v.params.loop && end > 0 && (pos >= end || pos < 0)) {
        pos %= end;
        if (pos < 0) pos += end;
    }
    v.position = pos;
    // Setting the exact targets keeps rounding in the ramp from building up over blocks.
    v.gainL = tl;
    v.gainR = tr;
    return alive;
}

void VoiceMixer::Render(float* out, int frames) {
    // The audio callback must not wait: if a control call holds the lock, the commands stay queued
    // for the next block. The swap hands the emptied buffer back with its capacity.
    if (queueMutex_.try_lock()) {
        drained_.swap(queue_);
        queueMutex_.unlock();
        for (const Command& c : drained_) Apply(c);
        drained_.clear();
    }
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.f);
    if (frames <= 0) return;
    const float master = masterGain_.load(std::memory_order_relaxed);
    const bool listenerPaused = listenerPaused_.load(std::memory_order_relaxed);
    for (size_t k = 0; k < playing_.size();) {
        uint32_t slot = playing_[k];
        Voice& v = voices_[slot];
        bool keep = v.active;
        // A paused voice skips Mix altogether, so its start delay stands still as well.
        if (keep && !v.paused && !(listenerPaused && !v.params.ignoreListenerPause)) {
            keep = Mix(v, out, frames, master);
            // Has to come before End, which clears v.clip and allows Collect to free it.
            status_[slot].position.store(std::clamp<int64_t>(v.position, 0, int64_t(v.clip->frames) * kOne),
                                         std::memory_order_relaxed);
            if (!keep) End(slot);
        }
        if (keep) {
            ++k;
        } else {
            playing_[k] = playing_.back();
            playing_.pop_back();
        }
    }
    // Voices add up without scaling, so two at 0.8 reach 1.6 and are cut to 1.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace engine::detail
