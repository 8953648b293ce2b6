// The handle side: settings, control, queries, awaitables and sequence building.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_internal.h"

namespace engine {

using detail::kNoTween;
using detail::SequenceData;
using detail::SequenceItem;
using detail::TweenApi;
using detail::TweenKind;
using detail::TweenRecord;

namespace {

// The two parts complete one sentence, as in "[Tween] SetDelay ignored: the tween has already
// started"; `what` is the name the caller knows.
void Warn(const char* what, const char* why) { Log::Warning(std::string("[Tween] ") + what + " ignored: " + why); }

// Timing settings are fixed once a tween has started or sits in a sequence.
TweenRecord* Shapeable(const TweenHandleBase& h, const char* what) {
    // Null tells the caller to change nothing. A handle that no longer resolves gets there
    // silently; only a live tween that refuses the setting is worth a warning.
    TweenRecord* t = TweenManager::Resolve(h);
    if (!t) return nullptr;
    // The sequence copied this tween's delay, duration and loops into its item's length when
    // nesting it, so a later change here would leave that length stale.
    if (t->nested) {
        Warn(what, "the tween is inside a sequence");
        return nullptr;
    }
    if (t->begun) {
        Warn(what, "the tween has already started");
        return nullptr;
    }
    return t;
}

// Nested tweens follow their sequence and take no orders of their own.
TweenRecord* Controllable(const TweenHandleBase& h, const char* what) {
    // Unlike Shapeable, this lets a started tween through; only nesting blocks an order.
    TweenRecord* t = TweenManager::Resolve(h);
    if (t && t->nested) {
        Warn(what, "a tween inside a sequence is controlled through the sequence");
        return nullptr;
    }
    return t;
}

// Seconds over all loops, delay left out: a 2 s tween with 3 loops gives 6, and with endless loops
// infinity. An endless tween of zero duration stays at 0, so callers must handle both a zero and
// an infinite result.
double FullDuration(const TweenRecord& t) {
    if (t.loops < 0) return t.duration > 0 ? std::numeric_limits<double>::infinity() : t.duration;
    return t.duration * std::max(1, t.loops);
}

}  // namespace

namespace detail {

// ---------------------------------------------------------------- settings

void TweenApi::SetEase(const TweenHandleBase& h, Ease e, float a, float p) {
    if (TweenRecord* t = TweenManager::Resolve(h)) {
        // Custom only stands when SetEaseCurve has stored a function before; with none to call,
        // the tween falls back to Linear. The record's own SetEase also resolves the curve pointer
        // and clears steadyIn, so assigning `ease` directly would leave both out of step.
        t->SetEase(e == Ease::Custom && !(t->extra && t->extra->customEase) ? Ease::Linear : e);
        t->easeA = a;
        t->easeB = p;
    }
}

void TweenApi::SetEaseCurve(const TweenHandleBase& h, EaseFunction curve) {
    TweenRecord* t = TweenManager::Resolve(h);
    if (!t) return;
    // An empty function means Linear. A curve stored earlier stays in the extra data, so a later
    // SetEase with Ease::Custom picks it up again.
    if (!curve) {
        t->SetEase(Ease::Linear);
        return;
    }
    t->SetEase(Ease::Custom);
    t->Extra().customEase = std::move(curve);
}

void TweenApi::SetDelay(const TweenHandleBase& h, float seconds) {
    if (TweenRecord* t = Shapeable(h, "SetDelay")) {
        // Negative, NaN and infinite delays all become 0, and a zero delay is marked complete at
        // once so that there is nothing to wait for.
        t->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.0;
        t->elapsedDelay = 0;
        t->delayComplete = t->delay <= 0;
    }
}

void TweenApi::SetLoops(const TweenHandleBase& h, int loops, LoopType type) {
    if (TweenRecord* t = Shapeable(h, "SetLoops")) {
        // Any negative count becomes -1, the one value for endless, and 0 becomes 1: -5 gives -1,
        // 0 gives 1, 3 gives 3.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
}

void TweenApi::SetRelative(const TweenHandleBase& h, bool on) {
    TweenRecord* t = TweenManager::Resolve(h);
    if (!t) return;
    // The test is startupDone rather than Shapeable, so a nested tween can still be made relative
    // as long as its start value has not been read.
    if (t->startupDone) {
        Warn("SetRelative", "the tween has already read its start value");
        return;
    }
    t->relative = on;
}

void TweenApi::SetSpeedBased(const TweenHandleBase& h, bool on) {
    TweenRecord* t = Shapeable(h, "SetSpeedBased");
    if (!t) return;
    if (t->kind == TweenKind::Sequence || t->kind == TweenKind::Call) {
        Warn("SetSpeedBased", "sequences and delayed calls have no speed");
        return;
    }
    // From here until the speed is resolved, `duration` is read as a speed and not as seconds.
    t->speedBased = on;
}

void TweenApi::SetUpdate(const TweenHandleBase& h, UpdateType type, bool ignoreTimeScale) {
    if (TweenRecord* t = TweenManager::Resolve(h)) {
        t->updateType = type;
        t->unscaled = ignoreTimeScale;
        // steadyIn holds the update type whose steps may take the short road, so a value set for
        // the old type must not survive the change.
        t->steadyIn = 0;
    }
}

void TweenApi::SetUnscaled(const TweenHandleBase& h, bool on) {
    if (TweenRecord* t = TweenManager::Resolve(h)) t->unscaled = on;
}

void TweenApi::SetAutoKill(const TweenHandleBase& h, bool on) {
    if (TweenRecord* t = TweenManager::Resolve(h)) t->autoKill = on;
}

void TweenApi::SetId(const TweenHandleBase& h, std::string id) {
    // TweenSelector does not match empty string ids, so setting an empty string takes the tween
    // out of selection by string. The integer id is separate and unaffected.
    if (TweenRecord* t = TweenManager::Resolve(h)) t->Extra().stringId = std::move(id);
}

void TweenApi::SetId(const TweenHandleBase& h, int id) {
    if (TweenRecord* t = TweenManager::Resolve(h)) {
        // intId is 0 by default, so this flag is what tells a chosen id of 0 from no id at all.
        t->hasIntId = true;
        t->intId = id;
    }
}

void TweenApi::SetTarget(const TweenHandleBase& h, Object* target) {
    if (TweenRecord* t = TweenManager::Resolve(h)) {
        t->target.Bind(target);
        // Steps check copies of the bound objects' generation cells, not the WeakObject itself, so
        // each Bind must be followed by this call. A null target is left out of those copies and
        // counts as alive.
        t->BindLifetimes();
    }
}

void TweenApi::SetLink(const TweenHandleBase& h, GameObject* link) {
    if (TweenRecord* t = TweenManager::Resolve(h)) {
        t->link.Bind(link);
        t->BindLifetimes();
    }
}

void TweenApi::SetTimeScale(const TweenHandleBase& h, float scale) {
    // Negative scales stop at 0, so a tween cannot be run backwards this way; NaN and infinity
    // fall back to normal speed.
    if (TweenRecord* t = TweenManager::Resolve(h)) t->timeScale = std::isfinite(scale) ? std::max(0.f, scale) : 1.f;
}

void TweenApi::From(const TweenHandleBase& h, bool relative) {
    TweenManager* m = TweenManager::ManagerOf(h);
    TweenRecord* t = TweenManager::Resolve(h);
    if (!t) return;
    switch (t->kind) {
        case TweenKind::Sequence:
        case TweenKind::Call:
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation:
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation:
        case TweenKind::ShakeScale:
            Warn("From", "this kind of tween has no end value to start from");
            return;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            // The other rotation modes leave the switch and are accepted; these two are refused
            // along with the punches and shakes.
            if (t->rotateMode == RotateMode::WorldAxisAdd || t->rotateMode == RotateMode::LocalAxisAdd) {
                Warn("From", "axis-add rotations have no end value to start from");
                return;
            }
            break;
        default:
            break;
    }
    if (t->startupDone || t->begun) {
        Warn("From", "the tween has already started");
        return;
    }
    t->isFrom = true;
    t->fromRelative = relative;
    // Startup and the first write happen during this call instead of waiting for the first step.
    // If either throws, Safely logs the error and kills the tween, so the handle may be dead when
    // From returns.
    m->Safely(*t, [m, t] {
        if (m->Startup(*t)) m->Write(*t, 0, 0);
    });
}

void TweenApi::SetCallback(const TweenHandleBase& h, Callback which, std::function<void()> fn) {
    TweenRecord* t = TweenManager::Resolve(h);
    if (!t) return;
    // The flag mirrors whether an update callback is set, so a step need not open the extra data
    // to find out. It has to be read before the move below, after which fn's state is unspecified.
    // An empty function removes the callback.
    if (which == kOnUpdate) t->hasOnUpdate = static_cast<bool>(fn);
    t->Extra().callbacks[which] = std::move(fn);
}

// ---------------------------------------------------------------- control

void TweenApi::Play(const TweenHandleBase& h) {
    if (TweenRecord* t = Controllable(h, "Play")) TweenManager::ManagerOf(h)->PlayRecord(*t);
}

void TweenApi::Pause(const TweenHandleBase& h) {
    if (TweenRecord* t = Controllable(h, "Pause")) TweenManager::ManagerOf(h)->PauseRecord(*t);
}

void TweenApi::TogglePause(const TweenHandleBase& h) {
    TweenRecord* t = Controllable(h, "TogglePause");
    if (!t) return;
    if (t->playing)
        TweenManager::ManagerOf(h)->PauseRecord(*t);
    else
        TweenManager::ManagerOf(h)->PlayRecord(*t);
}

void TweenApi::Restart(const TweenHandleBase& h, bool includeDelay) {
    if (TweenRecord* t = Controllable(h, "Restart")) TweenManager::ManagerOf(h)->RestartRecord(*t, includeDelay, true);
}

void TweenApi::Rewind(const TweenHandleBase& h, bool includeDelay) {
    // Shares RestartRecord with Restart; the two differ only in the last argument.
    if (TweenRecord* t = Controllable(h, "Rewind")) TweenManager::ManagerOf(h)->RestartRecord(*t, includeDelay, false);
}

void TweenApi::Complete(const TweenHandleBase& h, bool withCallbacks) {
    if (TweenRecord* t = Controllable(h, "Complete")) TweenManager::ManagerOf(h)->CompleteRecord(*t, withCallbacks);
}

void TweenApi::Goto(const TweenHandleBase& h, float time, bool andPlay) {
    if (TweenRecord* t = Controllable(h, "Goto")) TweenManager::ManagerOf(h)->GotoRecord(*t, time, andPlay);
}

void TweenApi::Kill(const TweenHandleBase& h, bool complete) {
    TweenRecord* t = Controllable(h, "Kill");
    if (!t) return;
    TweenManager* m = TweenManager::ManagerOf(h);
    // Completion has to come before the kill, and passes false for withCallbacks, so Kill with
    // complete set asks for no completion callbacks.
    if (complete) m->CompleteRecord(*t, false);
    m->KillRecord(*t);
}

bool TweenApi::IsPlaying(const TweenHandleBase& h) {
    TweenRecord* t = TweenManager::Peek(h);
    if (!t) return false;
    // Nest sets `playing` on every tween it takes, so a nested tween's own flag says nothing about
    // its state; the outermost sequence has the answer. Its own `complete` is not consulted
    // either.
    if (t->nested) t = TweenManager::ManagerOf(h)->Root(*t);
    return t->playing && !t->complete;
}

}  // namespace detail

// ---------------------------------------------------------------- sequence building

TweenRecord* TweenManager::Buildable(const TweenHandleBase& seq, const char* what) {
    // Callers use extra->sequence straight after this check, relying on a non-null result being of
    // the Sequence kind.
    TweenRecord* s = Lookup(seq);
    if (!s) return nullptr;
    if (s->kind != TweenKind::Sequence) {
        Warn(what, "the handle is not a sequence");
        return nullptr;
    }
    // A nested sequence is closed because its parent has already stored its length. This also
    // rules out cycles: once A holds B, B can no longer take A.
    if (s->begun || s->nested) {
        Warn(what, "a sequence cannot change once it has started or been nested");
        return nullptr;
    }
    return s;
}

bool TweenManager::Nest(Record& seq, uint32_t seqIndex, const TweenHandleBase& tween, const char* what, uint32_t& index,
                        double& length) {
    // All the refusals come before the first change, so a rejected tween keeps its settings and
    // can still be used on its own. `index` and `length` are written only on success.
    Record* t = Lookup(tween);
    if (!t) {
        Warn(what, "the tween is not alive in this world");
        return false;
    }
    if (t == &seq) {
        Warn(what, "a sequence cannot contain itself");
        return false;
    }
    if (t->nested || t->begun) {
        Warn(what, "the tween has already started or is in another sequence");
        return false;
    }
    // An endless tween has no finite length to place on the timeline, so it is cut to a single
    // loop.
    if (t->loops < 0) {
        Warn("infinite loops", "a tween in a sequence plays its loops once");
        t->loops = 1;
    }
    // An unresolved speed in `duration` would otherwise be added up as seconds in the length
    // below.
    if (t->speedBased) {
        Warn("SetSpeedBased", "a tween in a sequence needs a duration");
        t->speedBased = false;
    }
    t->nested = true;
    t->steadyIn = 0;
    t->parent = seqIndex;
    // Overrides an earlier pause: from now on the sequence decides when this tween moves.
    t->playing = true;
    compactPending_ = true;
    index = tween.index_;
    // The delay counts once and the duration once per loop: a delay of 0.5 with 3 loops of 2 s
    // takes 6.5 s of the timeline.
    length = t->delay + t->duration * std::max(1, t->loops);
    return true;
}

void TweenManager::InsertItem(Record& seq, double time, double length, uint32_t tweenIndex, std::function<void()> fn) {
    SequenceData& sd = *seq.extra->sequence;
    SequenceItem item;
    item.start = time;
    item.length = length;
    item.tween = tweenIndex;
    item.callback = std::move(fn);
    // upper_bound finds the place after all equal starts, which keeps them in the order they were
    // added: with starts 0, 1, 1, 3, a new item at 1 goes in just before the 3.
    auto pos = std::upper_bound(sd.items.begin(), sd.items.end(), time,
                                [](double t, const SequenceItem& i) { return t < i.start; });
    sd.items.insert(pos, std::move(item));
    // The sequence only ever grows here: 2 s inserted at 1 leaves a 5 s sequence at 5, while
    // inserted at 4 it makes it 6.
    seq.duration = std::max(seq.duration, time + length);
    sd.lastStart = time;
}

namespace {
void ShiftItems(TweenRecord& seq, double by) {
    // Moving every item by the same amount keeps the list sorted. lastStart is not moved, so
    // callers set it themselves.
    for (SequenceItem& item : seq.extra->sequence->items) item.start += by;
    seq.duration += by;
}
}  // namespace

namespace detail {

void TweenApi::Insert(const TweenHandleBase& seq, float time, const TweenHandleBase& tween) {
    TweenManager* m = TweenManager::ManagerOf(seq);
    TweenRecord* s = m ? m->Buildable(seq, "Insert") : nullptr;
    uint32_t index;
    double length;
    // Order matters: Nest marks the tween as taken, so it runs only once the sequence is known to
    // accept it. Past this line index and length are set.
    if (!s || !m->Nest(*s, seq.index_, tween, "Insert", index, length)) return;
    m->InsertItem(*s, std::isfinite(time) ? std::max(0.f, time) : 0.0, length, index, nullptr);
}

void TweenApi::Append(const TweenHandleBase& seq, const TweenHandleBase& tween) {
    TweenManager* m = TweenManager::ManagerOf(seq);
    TweenRecord* s = m ? m->Buildable(seq, "Append") : nullptr;
    uint32_t index;
    double length;
    if (!s || !m->Nest(*s, seq.index_, tween, "Append", index, length)) return;
    // `duration` includes trailing intervals, so the item starts after them. In a 3 s sequence a 2
    // s tween starts at 3 and the end moves to 5.
    m->InsertItem(*s, s->duration, length, index, nullptr);
}

void TweenApi::Join(const TweenHandleBase& seq, const TweenHandleBase& tween) {
    TweenManager* m = TweenManager::ManagerOf(seq);
    TweenRecord* s = m ? m->Buildable(seq, "Join") : nullptr;
    uint32_t index;
    double length;
    if (!s || !m->Nest(*s, seq.index_, tween, "Join", index, length)) return;
    // Starts with the item or interval added last, callbacks included. After a tween appended at
    // 3, a joined one of 4 s also starts at 3 and ends at 7. In an empty sequence it starts at 0.
    m->InsertItem(*s, s->extra->sequence->lastStart, length, index, nullptr);
}

void TweenApi::Prepend(const TweenHandleBase& seq, const TweenHandleBase& tween) {
    TweenManager* m = TweenManager::ManagerOf(seq);
    TweenRecord* s = m ? m->Buildable(seq, "Prepend") : nullptr;
    uint32_t index;
    double length;
    if (!s || !m->Nest(*s, seq.index_, tween, "Prepend", index, length)) return;
    // The shift must come before the new item goes in, or it would move too. With items at 0 and 2
    // in a 3 s sequence, prepending 1.5 s puts them at 1.5 and 3.5 and the end at 4.5.
    ShiftItems(*s, length);
    SequenceItem item;
    item.length = length;
    item.tween = index;
    auto& items = s->extra->sequence->items;
    // Placed at the very front instead of through InsertItem, which would put it behind others
    // starting at 0 when its length is zero.
    items.insert(items.begin(), std::move(item));
    s->extra->sequence->lastStart = 0;
}

void TweenApi::InsertCallback(const TweenHandleBase& seq, float time, std::function<void()> fn) {
    TweenManager* m = TweenManager::ManagerOf(seq);
    TweenRecord* s = m ? m->Buildable(seq, "InsertCallback") : nullptr;
    if (!s || !fn) return;
    // A callback has no length, yet one placed past the end still extends the sequence: at 7 in a
    // 5 s sequence, the duration becomes 7.
    m->InsertItem(*s, std::isfinite(time) ? std::max(0.f, time) : 0.0, 0, kNoTween, std::move(fn));
}

void TweenApi::AppendCallback(const TweenHandleBase& seq, std::function<void()> fn) {
    TweenManager* m = TweenManager::ManagerOf(seq);
    TweenRecord* s = m ? m->Buildable(seq, "AppendCallback") : nullptr;
    if (!s || !fn) return;
    m->InsertItem(*s, s->duration, 0, kNoTween, std::move(fn));
}

void TweenApi::PrependCallback(const TweenHandleBase& seq, std::function<void()> fn) {
    TweenManager* m = TweenManager::ManagerOf(seq);
    TweenRecord* s = m ? m->Buildable(seq, "PrependCallback") : nullptr;
    if (!s || !fn) return;
    // The defaults already describe a callback at time 0 (start 0, length 0, kNoTween), and with
    // no length there is nothing to shift.
    SequenceItem item;
    item.callback = std::move(fn);
    auto& items = s->extra->sequence->items;
    items.insert(items.begin(), std::move(item));
    s->extra->sequence->lastStart = 0;
}

void TweenApi::AppendInterval(const TweenHandleBase& seq, float seconds) {
    TweenManager* m = TweenManager::ManagerOf(seq);
    TweenRecord* s = m ? m->Buildable(seq, "AppendInterval") : nullptr;
    // Written as !(seconds > 0) so that NaN is refused along with zero and negatives; infinity
    // needs the second test.
    if (!s || !(seconds > 0) || !std::isfinite(seconds)) return;
    // No item is stored; the gap is just added duration. In a 3 s sequence, a 2 s interval lets a
    // following Join start at 3, beside the gap, and a following Append at 5.
    s->extra->sequence->lastStart = s->duration;
    s->duration += seconds;
}

void TweenApi::PrependInterval(const TweenHandleBase& seq, float seconds) {
    TweenManager* m = TweenManager::ManagerOf(seq);
    TweenRecord* s = m ? m->Buildable(seq, "PrependInterval") : nullptr;
    if (!s || !(seconds > 0) || !std::isfinite(seconds)) return;
    ShiftItems(*s, seconds);
    s->extra->sequence->lastStart = 0;
}

}  // namespace detail

// ---------------------------------------------------------------- queries

bool TweenHandleBase::IsActive() const { return TweenManager::Peek(*this) != nullptr; }
bool TweenHandleBase::IsPlaying() const { return TweenApi::IsPlaying(*this); }

bool TweenHandleBase::IsComplete() const {
    TweenRecord* t = TweenManager::Peek(*this);
    return t && t->complete;
}

bool TweenHandleBase::IsSequence() const {
    TweenRecord* t = TweenManager::Peek(*this);
    return t && t->kind == TweenKind::Sequence;
}

bool TweenHandleBase::IsNested() const {
    TweenRecord* t = TweenManager::Peek(*this);
    return t && t->nested;
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
    TweenRecord* t = TweenManager::Peek(*this);
    if (!t) return 0.f;
    if (includeLoops) return static_cast<float>(t->elapsed);
    // At the end the subtraction below would give 0 (3 loops of 2 s: 6 - 2 * 3), so a complete
    // tween reports a full loop instead.
    if (t->complete) return static_cast<float>(t->duration);
    // With 2 s loops, 5 s elapsed and 2 loops completed, this gives 1.
    return static_cast<float>(t->elapsed - t->duration * static_cast<double>(t->completedLoops));
}

float TweenHandleBase::Duration(bool includeLoops) const {
    TweenRecord* t = TweenManager::Peek(*this);
    if (!t) return 0.f;
    return static_cast<float>(includeLoops ? FullDuration(*t) : t->duration);
}

float TweenHandleBase::ElapsedPercentage(bool includeLoops) const {
    TweenRecord* t = TweenManager::Peek(*this);
    if (!t) return 0.f;
    double full = includeLoops ? FullDuration(*t) : t->duration;
    // Tested before the length, so a finished tween of zero duration reads 1 and not 0. An endless
    // tween measured over all its loops has no finite whole and reads 0.
    if (t->complete) return 1.f;
    if (!(full > 0) || !std::isfinite(full)) return 0.f;
    return static_cast<float>(Elapsed(includeLoops) / full);
}

int TweenHandleBase::CompletedLoops() const {
    TweenRecord* t = TweenManager::Peek(*this);
    // The record counts in 64 bits, as endless loops can outgrow an int; the result stops at the
    // largest int instead of wrapping.
    return t ? static_cast<int>(std::min<int64_t>(t->completedLoops, std::numeric_limits<int>::max())) : 0;
}

int TweenHandleBase::Loops() const {
    TweenRecord* t = TweenManager::Peek(*this);
    return t ? t->loops : 0;
}

float TweenHandleBase::Delay() const {
    TweenRecord* t = TweenManager::Peek(*this);
    return t ? static_cast<float>(t->delay) : 0.f;
}

float TweenHandleBase::TimeScale() const {
    TweenRecord* t = TweenManager::Peek(*this);
    // A dead handle gives 0, which a live tween scaled to 0 also gives; IsActive tells them apart.
    return t ? t->timeScale : 0.f;
}

WaitUntil TweenHandleBase::WaitForCompletion() const {
    TweenRecord* t = TweenManager::Peek(*this);
    // Remembering the count catches a tween that completes and is restarted between two checks,
    // when `complete` already reads false again: a count going from 1 to 2 still ends the wait.
    uint32_t before = t ? t->completions : 0;
    TweenHandleBase h = *this;
    // The handle is captured by value and looked up on every check, because the pooled record can
    // go away while the wait lasts. A killed tween ends the wait too, so it cannot hang.
    return WaitUntil([h, before] {
        TweenRecord* r = TweenManager::Peek(h);
        return !r || r->complete || r->completions > before;
    });
}

WaitUntil TweenHandleBase::WaitForKill() const {
    TweenHandleBase h = *this;
    return WaitUntil([h] { return TweenManager::Peek(h) == nullptr; });
}

WaitUntil TweenHandleBase::WaitForElapsedLoops(int loops) const {
    TweenHandleBase h = *this;
    return WaitUntil([h, loops] {
        TweenRecord* r = TweenManager::Peek(h);
        // Satisfied at once for 0 or fewer loops, and by a kill even when the count was never
        // reached.
        return !r || r->completedLoops >= loops;
    });
}

WaitUntil TweenHandleBase::WaitForStart() const {
    TweenHandleBase h = *this;
    return WaitUntil([h] {
        TweenRecord* r = TweenManager::Peek(h);
        return !r || r->startFired;
    });
}

}  // namespace engine
