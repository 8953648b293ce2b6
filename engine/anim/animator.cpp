/*
 * Runs a controller's layered state machine over time and turns the result into a pose and a list
 * of animation events. Setters and Play calls only change parameters or leave a request on a
 * layer; Step then advances the layers in index order, samples their states through the bindings
 * and dispatches the gathered events last. Parameters and layer runs are built lazily by
 * Initialize, from whichever of Step, a parameter write, a queued play or a weight change comes
 * first. Clearing initialized_ is how a reset is asked for. Const queries made before that answer
 * from the controller's defaults.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

constexpr float kNegInf = -std::numeric_limits<float>::infinity();

}  // namespace

// Copies the settings and shares the controller. Parameter values, layer progress, bindings and
// registration keep their member defaults, so the copy starts from the default states on first use
// instead of continuing where the source was.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      applyRootMotion(other.applyRootMotion),
      controller_(other.controller_) {}

// 32-bit FNV-1a: each byte is XORed in before the multiply, and unsigned overflow wraps by design.
// The id depends on every byte and on case; "a" gives 0xE40C292C, which is -468965076 as an int.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes of 0x80 and above from being sign-extended where char is signed,
        // which would flip the upper 24 bits and make ids differ between platforms.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// ---- lifecycle ----

void Animator::OnEnable() {
    if (World* w = gameObject()->world()) {
        w->System<AnimationSystem>().Register(this);
        // Remembers that registration took place, so that OnDisable unregisters only what was
        // registered here; an object without a world skips both.
        registered_ = true;
    }
    // The reset noted in OnDisable is carried out here. Clearing initialized_ leaves the
    // rebuilding of parameters and layers to the next use.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        bindings_.Reset(nullptr);
        initialized_ = false;
    }
}

void Animator::OnDisable() {
    if (registered_) {
        if (World* w = gameObject()->world())
            if (auto* s = w->FindSystem<AnimationSystem>()) s->Unregister(this);
        registered_ = false;
    }
    // Switching the component off pauses; losing the object's activity starts over next time.
    if (!gameObject()->activeInHierarchy() && !keepAnimatorStateOnDisable) resetOnEnable_ = true;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    // Setting the controller already in use changes nothing, so the running states and parameter
    // values go on undisturbed.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    bindings_.Reset(nullptr);
    initialized_ = false;
    // Re-arms the one-time warning, so taking the controller away again is reported once more.
    warnedNoController_ = false;
}

void Animator::Rebind() {
    // Defaults are restored while the bindings still hold their targets; the Reset below lets go
    // of them, so the two can't be swapped.
    if (bindings_.bound()) bindings_.RestoreDefaults();
    bindings_.Reset(nullptr);
    initialized_ = false;
}

void Animator::Initialize() {
    // SyncParameters carries over values whose name and type match, so the old list has to be
    // emptied first or a restart would keep the previous values.
    params_.clear();
    syncedParamCount_ = 0;
    SyncParameters();
    ResetStateMachine();
    initialized_ = true;
}

// Rebuilds the list in the controller's order. A float set to 3 stays 3 when the list grows, but a
// parameter whose type changed starts from its new default. Replacing params_ invalidates Param
// pointers handed out earlier.
void Animator::SyncParameters() {
    if (!controller_) return;
    std::vector<Param> next;
    for (const auto& p : controller_->parameters) {
        Param v;
        v.name = p.name;
        v.hash = StringToHash(p.name);
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        // Parameters already known keep their values across a change of the controller's list.
        for (const Param& old : params_)
            if (old.name == v.name && old.type == v.type) v = old;
        next.push_back(std::move(v));
    }
    params_ = std::move(next);
    syncedParamCount_ = controller_->parameters.size();
}

// Puts each layer on its default state and drops blends, changed weights and queued plays. Callers
// that want to queue or set something must therefore have this run before, not after.
void Animator::ResetStateMachine() {
    layers_.clear();
    if (!controller_) return;
    for (const auto& layer : controller_->layers) {
        LayerRun run;
        run.state = layer.defaultStateIndex();
        // The first layer is the base and has full weight whatever its data says; the others start
        // at their own default.
        run.weight = layers_.empty() ? 1.f : layer.defaultWeight;
        // cycleOffset is a fraction of the state's length: 0.25 on a 2 second clip starts at 0.5
        // seconds. A layer without a default state keeps index -1 and idles until a Play gives it
        // one.
        if (run.state >= 0) run.time = layer.states[run.state].cycleOffset * StateLength(layer.states[run.state]);
        run.entered = true;
        layers_.push_back(run);
    }
    // Step compares this count with the controller's to notice added or removed layers.
    syncedLayerCount_ = controller_->layers.size();
}

// ---- parameters ----

bool Animator::NoController(const char* call) const {
    // True means the caller should give up. The flag limits the warning to one per assigned
    // controller, and is mutable so that const callers can use this too.
    if (controller_) return false;
    if (!warnedNoController_) {
        warnedNoController_ = true;
        Log::Warning(std::string("[Animator] '") + (gameObject() ? gameObject()->name : std::string()) + "' " + call +
                     ": no animator controller");
    }
    return true;
}

Animator::Param* Animator::FindParam(std::string_view name, bool warn) {
    if (NoController("parameter")) return nullptr;
    // Initializing here lets game code set parameters before the first step: otherwise the later
    // Initialize would overwrite them with defaults. The count check picks up a list that grew or
    // shrank since.
    if (!initialized_)
        Initialize();
    else if (syncedParamCount_ != controller_->parameters.size())
        SyncParameters();
    for (Param& p : params_)
        if (p.name == name) return &p;
    if (warn) {
        // warned_ also holds the keys of unknown transition targets, so the prefix keeps a
        // parameter and a state of the same name apart.
        std::string key = "param:" + std::string(name);
        if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
            warned_.push_back(key);
            Log::Warning("[Animator] Parameter '" + std::string(name) + "' does not exist.");
        }
    }
    return nullptr;
}

// A const lookup can't initialize, so before the first use it answers from the controller's data
// and leaves the animator untouched.
const Animator::Param* Animator::FindParam(std::string_view name) const {
    if (!initialized_ && controller_) {
        for (const auto& p : controller_->parameters)
            if (p.name == name) {
                // Not started yet: the controller's default.
                static thread_local Param scratch;
                // The returned pointer refers to one slot per thread, shared by all animators, and
                // the next such lookup overwrites it. Read the value at once and don't keep the
                // pointer. The hash in it is left at 0.
                scratch = Param{p.name, 0, p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
                return &scratch;
            }
        return nullptr;
    }
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

Animator::Param* Animator::FindParam(int hash, bool warn) {
    if (NoController("parameter")) return nullptr;
    if (!initialized_) Initialize();
    for (Param& p : params_)
        if (p.hash == hash) return &p;
    if (warn) Log::Warning("[Animator] Parameter with hash " + std::to_string(hash) + " does not exist.");
    return nullptr;
}

// Before initialization no hashes are stored, so each name is hashed on the spot and the match
// goes through the lookup by name to get its default.
const Animator::Param* Animator::FindParam(int hash) const {
    if (!initialized_ && controller_) {
        for (const auto& p : controller_->parameters)
            if (StringToHash(p.name) == hash) return FindParam(std::string_view(p.name));
        return nullptr;
    }
    for (const Param& p : params_)
        if (p.hash == hash) return &p;
    return nullptr;
}

namespace {

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "a float";
        case AnimatorControllerParameterType::Int:
            return "an int";
        case AnimatorControllerParameterType::Bool:
            return "a bool";
        case AnimatorControllerParameterType::Trigger:
            return "a trigger";
    }
    return "a parameter";
}

}  // namespace

template <class Key>
Animator::Param* Animator::Writable(Key key, AnimatorControllerParameterType type) {
    // The common gate for the setters: the key's type selects the lookup by name or by hash. A
    // missing parameter or a wrong type gives a warning and null, and the setter then does
    // nothing.
    Param* p = FindParam(key, true);
    if (p && p->type != type) {
        Log::Warning("[Animator] Parameter '" + p->name + "' is not " + TypeName(type) + ".");
        return nullptr;
    }
    return p;
}

// The trigger stays set until a transition that tests it with If is taken, or until ResetTrigger.
// Setting it twice before that still counts as one.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = Writable(name, AnimatorControllerParameterType::Trigger)) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (Param* p = Writable(id, AnimatorControllerParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Writable(name, AnimatorControllerParameterType::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = Writable(id, AnimatorControllerParameterType::Trigger)) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = Writable(name, AnimatorControllerParameterType::Bool)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Param* p = Writable(id, AnimatorControllerParameterType::Bool)) p->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = Writable(name, AnimatorControllerParameterType::Int)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Param* p = Writable(id, AnimatorControllerParameterType::Int)) p->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = Writable(name, AnimatorControllerParameterType::Float)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (Param* p = Writable(id, AnimatorControllerParameterType::Float)) p->f = value;
}

// Triggers read as bools, as the designer tools show them.
bool Animator::GetBool(std::string_view name) const {
    // Reading a trigger doesn't consume it. An unknown name, a float or an int reads as false,
    // without a warning.
    const Param* p = FindParam(name);
    return p && p->type != AnimatorControllerParameterType::Float && p->type != AnimatorControllerParameterType::Int &&
           p->b;
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id);
    return p && p->type != AnimatorControllerParameterType::Float && p->type != AnimatorControllerParameterType::Int &&
           p->b;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name);
    // There is no conversion between types: a float parameter reads as 0 here, just like an
    // unknown one.
    return p && p->type == AnimatorControllerParameterType::Int ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id);
    return p && p->type == AnimatorControllerParameterType::Int ? p->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == AnimatorControllerParameterType::Float ? p->f : 0.f;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id);
    return p && p->type == AnimatorControllerParameterType::Float ? p->f : 0.f;
}

bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

// ---- layers and states ----

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[layer].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[i].name == layerName) return i;
    return -1;
}

// The base layer reports 1 at all times. Before the layers are built, the others report the
// default weight they will start with.
float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.f;
    if (layer == 0) return 1.f;
    if (layer < static_cast<int>(layers_.size())) return layers_[layer].weight;
    return controller_->layers[layer].defaultWeight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= layerCount()) return;
    // The layers must exist before the weight is stored, since building them later would put the
    // default weight back.
    if (!initialized_) Initialize();
    if (layer < static_cast<int>(layers_.size())) layers_[layer].weight = Mathf::Clamp01(weight);
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    if (layer < 0 || layer >= layerCount()) return false;
    return controller_->layers[layer].FindState(stateName) >= 0;
}

// The fallback of 1 keeps the result above zero, which the divisions into normalized time rely on.
// A state without a clip thus runs one cycle per second at speed 1.
float Animator::StateLength(const AnimatorState& s) const {
    float len = s.motion ? s.motion->length() : 0.f;
    return len > 0.f ? len : 1.f;
}

// The state's own speed times its parameter, if it names one that exists: speed 2 with a parameter
// at 0.5 gives 1. A negative result plays backwards.
float Animator::StateSpeed(const AnimatorState& s) const {
    float multiplier = 1.f;
    if (!s.speedParameter.empty())
        if (const Param* p = FindParam(std::string_view(s.speedParameter)))
            multiplier = p->type == AnimatorControllerParameterType::Float ? p->f : static_cast<float>(p->i);
    return s.speed * multiplier;
}

// A loop setting on the state overrides the clip's; without a clip or a setting the state doesn't
// loop.
bool Animator::StateLoops(const AnimatorState& s) const {
    if (s.loop) return *s.loop;
    return s.motion && s.motion->loop;
}

// A bad layer or state index returns the default info, whose empty name makes IsName and IsTag
// answer false.
AnimatorStateInfo Animator::InfoFor(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const auto& l = controller_->layers[layer];
    if (state < 0 || state >= static_cast<int>(l.states.size())) return info;
    const AnimatorState& s = l.states[state];
    info.name = s.name;
    info.fullPath = l.name + "." + s.name;
    info.tag = s.tag;
    info.shortNameHash = StringToHash(info.name);
    info.fullPathHash = StringToHash(info.fullPath);
    info.tagHash = StringToHash(info.tag);
    info.length = StateLength(s);
    // Time is kept unwrapped, so 5 seconds into a 2 second clip gives 2.5: two full loops and half
    // of the third.
    info.normalizedTime = time / info.length;
    info.speed = s.speed;
    // Dividing the effective speed by the state's own recovers the parameter's share. With a speed
    // of 0 it can't be recovered, and 1 is reported.
    info.speedMultiplier = s.speed != 0.f ? StateSpeed(s) / s.speed : 1.f;
    info.loop = StateLoops(s);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        // Not evaluated yet: the default state at its start.
        if (controller_ && layer >= 0 && layer < layerCount()) {
            const auto& l = controller_->layers[layer];
            int s = l.defaultStateIndex();
            return InfoFor(layer, s, s >= 0 ? l.states[s].cycleOffset * StateLength(l.states[s]) : 0.f);
        }
        return {};
    }
    // During a blend this is still the source state; the destination shows up in
    // GetNextAnimatorStateInfo until the blend ends.
    return InfoFor(layer, layers_[layer].state, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[layer].inTransition) return {};
    return InfoFor(layer, layers_[layer].next, layers_[layer].nextTime);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[layer].inTransition) return info;
    const LayerRun& run = layers_[layer];
    info.duration = run.blendDuration;
    info.normalizedTime = run.blendDuration > 0.f ? run.blendElapsed / run.blendDuration : 1.f;
    info.anyState = run.fromAnyState;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].inTransition;
}

// ---- play ----

void Animator::QueuePlay(std::string_view stateName, int layer, float time, bool fixedTime, float fade,
                         bool fixedFade) {
    if (NoController("Play")) return;
    // Must come before the request is stored, because initializing rebuilds layers_ and would lose
    // it.
    if (!initialized_) Initialize();
    int found = -1, state = -1;
    for (int i = 0; i < layerCount(); ++i) {
        // With a negative layer each one is searched in order and the first that has the state
        // wins; otherwise just the given layer is looked at.
        if (layer >= 0 && i != layer) continue;
        state = controller_->layers[i].FindState(stateName);
        if (state >= 0) {
            found = i;
            break;
        }
    }
    // The second test covers a layer added to the controller since layers_ was last built: it has
    // no run to put the request on yet.
    if (found < 0 || found >= static_cast<int>(layers_.size())) {
        Log::Warning("[Animator] '" + gameObject()->name + "': state '" + std::string(stateName) +
                     "' could not be found");
        return;
    }
    // Each layer has room for one request, so a later call before the next step replaces the
    // earlier one. The times stay in the caller's units until AdvanceLayer knows the state
    // lengths.
    LayerRun& run = layers_[found];
    run.pending = true;
    run.pendingState = state;
    run.pendingTime = time;
    run.pendingFixedTime = fixedTime;
    run.pendingFade = fade;
    run.pendingFixedFade = fixedFade;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    QueuePlay(stateName, layer, normalizedTime, false, 0.f, false);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (NoController("Play")) return;
    for (int i = 0; i < layerCount(); ++i) {
        if (layer >= 0 && i != layer) continue;
        const auto& l = controller_->layers[i];
        for (const auto& s : l.states) {
            // Accepts the hash of the bare state name or of "Layer.State". The layer index is
            // passed on, so a match on a full path isn't redirected to an earlier layer that has a
            // state of the same name.
            if (StringToHash(s.name) == stateNameHash || StringToHash(l.name + "." + s.name) == stateNameHash) {
                QueuePlay(s.name, i, normalizedTime, false, 0.f, false);
                return;
            }
        }
    }
    Log::Warning("[Animator] '" + gameObject()->name + "': state hash " + std::to_string(stateNameHash) +
                 " could not be found");
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
    QueuePlay(stateName, layer, fixedTime, true, 0.f, false);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTimeOffset) {
    QueuePlay(stateName, layer, normalizedTimeOffset, false, normalizedDuration, false);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float fixedTimeOffset) {
    QueuePlay(stateName, layer, fixedTimeOffset, true, seconds, true);
}

// ---- stepping ----

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // All conditions must hold, and an empty list holds. A condition on an unknown parameter fails
    // the whole transition. Triggers are only read here, so one stays set while its transition
    // still waits for the exit time.
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = FindParam(std::string_view(c.parameter));
        if (!p) return false;
        // Comparisons are made in float, with bools and triggers counting as 1 or 0.
        float value = p->type == AnimatorControllerParameterType::Float ? p->f
                      : p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i)
                                                                        : (p->b ? 1.f : 0.f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// n0 and n1 are the state's normalized time before and after the step. On success, at is the point
// between them where the transition fires; on failure it is left alone.
bool Animator::ExitTimeMet(const AnimatorStateTransition& t, float n0, float n1, bool inclusive, float& at) const {
    if (!t.hasExitTime) {
        at = n0;
        // Without an exit time the conditions alone decide, at the start of the step. A transition
        // with neither never fires, or it would leave its state at once.
        return !t.conditions.empty();
    }
    if (n1 < n0) return false;  // playing backwards never reaches an exit time
    float e = t.exitTime;
    // An exit time of 1 or more is an absolute point, not a fraction of each loop. Once passed it
    // stays met: with e = 1.5 and a step from 2.0 to 2.1, at is 2.0.
    if (e >= 1.f) {
        if (n1 < e) return false;
        at = std::max(n0, e);
        return true;
    }
    // Met once per loop, at the loop's fraction e.
    float k = std::ceil(n0 - e);
    // The first crossing at or after n0. With n0 = 2.3 and e = 0.75, k is ceil(1.55) = 2 and the
    // crossing 2.75, which a step to 2.8 reaches.
    float cross = k + e;
    // A crossing exactly at n0 belonged to the previous step, whose end is inclusive, so it counts
    // only when the state was just entered. Otherwise the next loop's crossing is used: 2.75
    // becomes 3.75.
    if (cross < n0 || (cross == n0 && !inclusive)) cross += 1.f;
    if (cross > n1) return false;
    at = cross;
    return true;
}

// Resets the triggers that let the transition through; those tested with IfNot stay as they are.
// Layers advance in order, so a trigger used by one layer is already gone for the layers after it
// in the same step.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.mode != AnimatorConditionMode::If) continue;
        if (Param* p = FindParam(std::string_view(c.parameter), false))
            if (p->type == AnimatorControllerParameterType::Trigger) p->b = false;
    }
}

bool Animator::StartTransition(int layer, const AnimatorStateTransition& t, bool fromAnyState) {
    const auto& l = controller_->layers[layer];
    // An exit transition returns to the layer's default state.
    int dest = t.isExit ? l.defaultStateIndex() : l.FindState(t.destinationState);
    if (dest < 0) return false;
    LayerRun& run = layers_[layer];
    const AnimatorState& to = l.states[dest];
    float destTime = t.offset * StateLength(to);
    // A relative duration is measured in lengths of the source state, while the offset above uses
    // the destination's: 0.25 from a 2 second state blends for 0.5 seconds.
    float duration = t.hasFixedDuration ? t.duration : t.duration * StateLength(l.states[run.state]);
    // No duration means a cut: the state changes right here, and AdvanceLayer sees inTransition
    // false and plays the rest of the step on the new state.
    if (duration <= 0.f) {
        run.state = dest;
        run.time = destTime;
        run.entered = true;
        run.inTransition = false;
        return true;
    }
    run.inTransition = true;
    run.fromAnyState = fromAnyState;
    run.next = dest;
    run.nextTime = destTime;
    run.nextEntered = true;
    run.blendElapsed = 0.f;
    run.blendDuration = duration;
    return true;
}

void Animator::AdvanceState(const AnimatorState& state, float& time, bool& entered, float dt,
                            std::vector<AnimationEvent>& events) {
    // Events are collected between the old and new time, so time and entered may change only
    // afterwards. The time isn't wrapped or clamped here; Sample does that, and the loop count
    // survives.
    float t1 = time + dt * StateSpeed(state);
    if (state.motion) detail::CollectEvents(*state.motion, time, t1, StateLoops(state), entered, events);
    time = t1;
    entered = false;
}

void Animator::AdvanceLayer(int layer, float dt, std::vector<AnimationEvent>& events) {
    LayerRun& run = layers_[layer];
    const auto& l = controller_->layers[layer];
    if (run.pending) {
        run.pending = false;
        const AnimatorState& s = l.states[run.pendingState];
        float len = StateLength(s);
        // A non-finite time asks for a restart only if needed: a state already playing, with no
        // blend under way, is left where it is.
        bool keep = !std::isfinite(run.pendingTime) && run.pendingState == run.state && !run.inTransition;
        float start = std::isfinite(run.pendingTime) ? (run.pendingFixedTime ? run.pendingTime : run.pendingTime * len)
                                                     : s.cycleOffset * len;
        // A fade needs a state to blend from; on an idle layer it becomes a cut. During a running
        // blend the source state stays and the old destination is dropped for the new one.
        if (run.pendingFade > 0.f && run.state >= 0 && !keep) {
            float from = StateLength(l.states[run.state]);
            run.inTransition = true;
            run.fromAnyState = false;
            run.next = run.pendingState;
            run.nextTime = start;
            run.nextEntered = true;
            run.blendElapsed = 0.f;
            run.blendDuration = run.pendingFixedFade ? run.pendingFade : run.pendingFade * from;
        } else if (!keep) {
            run.state = run.pendingState;
            run.time = start;
            run.entered = true;
            run.inTransition = false;
        }
    }
    if (run.state < 0) return;

    float remaining = dt;
    // Transitions are looked for only outside a blend, so a running blend can be replaced by a
    // queued play but not by conditions.
    if (!run.inTransition) {
        const AnimatorState& s = l.states[run.state];
        float len = StateLength(s), sp = StateSpeed(s);
        float n0 = run.time / len, n1 = (run.time + remaining * sp) / len;
        const AnimatorStateTransition* pick = nullptr;
        bool pickAny = false;
        float at = n0;
        // Checking the target first keeps a transition to an unknown state from being picked and
        // using up triggers. The warning appears once per name.
        auto destinationOf = [&](const AnimatorStateTransition& t) {
            int dest = t.isExit ? l.defaultStateIndex() : l.FindState(t.destinationState);
            if (dest < 0) {
                std::string key = "dest:" + t.destinationState;
                if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
                    warned_.push_back(key);
                    Log::Warning("[Animator] '" + gameObject()->name + "': transition to unknown state '" +
                                 t.destinationState + "'");
                }
            }
            return dest;
        };
        // Any-state transitions go before the state's own, and within each list the first match
        // wins.
        for (const auto& t : l.anyStateTransitions) {
            int dest = destinationOf(t);
            // Without the self check, a condition that stays true would restart the current state
            // on each step.
            if (dest < 0 || (!t.canTransitionToSelf && dest == run.state)) continue;
            if (ConditionsHold(t) && ExitTimeMet(t, n0, n1, run.entered, at)) {
                pick = &t;
                pickAny = true;
                break;
            }
        }
        if (!pick) {
            for (const auto& t : s.transitions) {
                if (destinationOf(t) < 0) continue;
                if (ConditionsHold(t) && ExitTimeMet(t, n0, n1, run.entered, at)) {
                    pick = &t;
                    break;
                }
            }
        }
        if (pick) {
            // The source plays up to the moment the transition fires; the rest of the step goes on.
            float used = (sp != 0.f && pick->hasExitTime) ? std::clamp((at - n0) * len / sp, 0.f, remaining) : 0.f;
            // With n0 = 2.3, at = 2.75, a length of 2 and speed 1, the source plays 0.9 seconds,
            // and a step of 1 second leaves 0.1. A state left at the very moment of entry still
            // gets a zero-length advance, so its entry is passed to the event collection.
            if (used > 0.f || run.entered) AdvanceState(s, run.time, run.entered, used, events);
            ConsumeTriggers(*pick);
            StartTransition(layer, *pick, pickAny);
            remaining -= used;
        } else {
            AdvanceState(s, run.time, run.entered, remaining, events);
            return;
        }
        // After a cut the new state gets the remaining time. Its own transitions wait for the next
        // step, so a layer takes at most one per step.
        if (!run.inTransition) {
            AdvanceState(l.states[run.state], run.time, run.entered, remaining, events);
            return;
        }
    }
    // Blending: both states play; the destination takes over once the blend is done.
    AdvanceState(l.states[run.state], run.time, run.entered, remaining, events);
    AdvanceState(l.states[run.next], run.nextTime, run.nextEntered, remaining, events);
    // The blend runs on the animator's time, not on the speed of either state.
    run.blendElapsed += remaining;
    if (run.blendElapsed >= run.blendDuration) {
        run.state = run.next;
        run.time = run.nextTime;
        // The destination has been playing since the blend began, so it keeps its time and must
        // not count as newly entered. Any overshoot past the blend is already in nextTime.
        run.entered = false;
        run.inTransition = false;
        run.next = -1;
    }
}

void Animator::Sample() {
    if (!bindings_.bound()) return;
    bool writeDefaults = true;
    // The base layer's current state decides for all layers whether defaults are written; during a
    // blend that is the source state.
    if (!layers_.empty() && layers_[0].state >= 0)
        writeDefaults = controller_->layers[0].states[layers_[0].state].writeDefaultValues;
    // Bind every clip of the controller so that states that leave a property alone can restore it.
    if (writeDefaults)
        for (const auto& layer : controller_->layers)
            for (const auto& s : layer.states) bindings_.Bind(s.motion);
    bindings_.BeginFrame(writeDefaults);
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerRun& run = layers_[i];
        if (run.state < 0) continue;
        const auto& l = controller_->layers[i];
        // Looping time is wrapped and one-shot time is held at the ends: on a 2 second clip, 5
        // seconds samples at 1 or at 2. The clip's real length is used here, not StateLength's
        // fallback, and a state without a clip adds nothing.
        auto sampleOne = [&](int state, float time, float weight) {
            const AnimatorState& s = l.states[state];
            if (!s.motion) return;
            const auto* bound = bindings_.Bind(s.motion);
            float len = s.motion->length();
            float t = StateLoops(s) ? (len > 0.f ? Mathf::Repeat(time, len) : 0.f) : std::clamp(time, 0.f, len);
            bindings_.Accumulate(*bound, t, weight);
        };
        if (run.inTransition) {
            // The two weights add up to 1: 0.1 seconds into a 0.4 second blend gives 0.75 for the
            // source and 0.25 for the destination.
            float w = run.blendDuration > 0.f ? std::clamp(run.blendElapsed / run.blendDuration, 0.f, 1.f) : 1.f;
            sampleOne(run.state, run.time, 1.f - w);
            sampleOne(run.next, run.nextTime, w);
        } else {
            sampleOne(run.state, run.time, 1.f);
        }
        // Closes the layer's samples before the next layer adds its own; the base layer is passed
        // full weight.
        bindings_.EndLayer(i == 0 ? 1.f : run.weight);
    }
    bindings_.Apply();
}

void Animator::Step(float deltaTime) {
    if (!controller_ || !IsAlive(gameObject())) return;
    if (!initialized_) Initialize();
    if (syncedParamCount_ != controller_->parameters.size()) SyncParameters();
    // Parameters survive a change of the controller's lists, but a different number of layers
    // restarts each layer, since the old runs may no longer match by index.
    if (syncedLayerCount_ != controller_->layers.size()) ResetStateMachine();
    if (!bindings_.bound()) bindings_.Reset(gameObject());
    // Events wait in a local list until all layers have moved and the pose is applied. Handlers
    // thus see the new pose, and one that calls Play or swaps the controller can't disturb the
    // loops above.
    std::vector<AnimationEvent> events;
    float dt = deltaTime * speed;
    for (size_t i = 0; i < layers_.size(); ++i) AdvanceLayer(static_cast<int>(i), dt, events);
    Sample();
    if (!events.empty()) detail::DispatchAnimationEvents(this, events, warned_, "Animator");
}

// A delta of 0 moves no time but is still a full step: queued plays take effect and transitions
// without an exit time can fire.
void Animator::Update(float deltaTime) { Step(deltaTime); }

}  // namespace engine
