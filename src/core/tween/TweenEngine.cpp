/*
 * Stores tweens in pooled slots and advances them through one running list per update method.
 * Start fills a free slot and queues an entry; Tick moves queued entries into the running list and
 * calls Advance, which adds time, reads start values once the delay is over, applies the eased
 * value, fires time callbacks and finally ends the case. List entries carry a stamp and handles
 * carry a generation, so both can go stale without being hunted down. User callbacks may start,
 * kill or complete cases at almost every step, so activity is checked again after each one and
 * BusyScope holds a slot's release until they return.
 */
#include "core/tween/TweenEngine.h"

#include "platform/log/Assert.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace Lumora {
namespace {

// Frame times are float sums: a case due at exactly its duration must not slip a frame.
constexpr double kTimeTolerance = 1e-6;

// The live tween engines of this thread, oldest first, and the free-standing ones among them.
thread_local std::vector<TweenEngine*> tLiveEngines;
// Works as a stack whose back answers Current(). Destructors erase by value, so engines may also
// be destroyed out of order.
thread_local std::vector<TweenEngine*> tFreeStanding;

// Unique in the process, so that a case never reaches another engine than its own.
uint32_t NextSerial() {
    static std::atomic<uint32_t> last{0};
    uint32_t serial;
    do {
        // fetch_add returns the previous value, so the first serial is 1. Relaxed order is enough
        // because only uniqueness matters, not the order of other memory.
        serial = last.fetch_add(1, std::memory_order_relaxed) + 1;
    } while (serial == 0);  // 0 marks the empty case
    return serial;
}

// Exact at both ends (t = 0 gives a, t = 1 gives b), which the end values of tweens rely on.
float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
Vec2 Mix(const Vec2& a, const Vec2& b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Merges several lambdas into one visitor for std::visit. An overload naming the exact shape wins
// over a generic auto one, which therefore serves as the fallback.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang 14, the web build's).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// Keeps a case's storage while its callbacks run; releases it afterwards if it ended meanwhile.
class TweenEngine::BusyScope {
public:
    // The count nests: Advance holds one level and End adds another, so a case that ends during
    // its own tick is released only when Advance leaves. The slot reference stays valid even if
    // callbacks add slots, since slots sit behind pointers.
    BusyScope(TweenEngine& engine, Slot& slot) : engine_(engine), slot_(slot) { ++slot_.busy; }
    ~BusyScope() {
        // Only the outermost scope releases, and only a case that has ended. The inUse test keeps
        // a slot from entering the free list twice.
        if (--slot_.busy == 0 && !slot_.active && slot_.inUse) engine_.Release(slot_);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenEngine& engine_;
    Slot& slot_;
};

TweenEngine::TweenEngine() : serial_(NextSerial()), freeStanding_(true) {
    tLiveEngines.push_back(this);
    tFreeStanding.push_back(this);
    Init(kDefaultFrameListSize, kDefaultPhysicsStepListSize, kDefaultAfterFrameListSize, false);
}

// Left out of tFreeStanding, since Current() would otherwise prefer it to the service lookup.
TweenEngine::TweenEngine(Engine&) : serial_(NextSerial()), freeStanding_(false) {
    tLiveEngines.push_back(this);
    Init(kDefaultFrameListSize, kDefaultPhysicsStepListSize, kDefaultAfterFrameListSize, false);
}

TweenEngine::~TweenEngine() {
    // Unregistering comes before the members are destroyed, so a captured object whose destructor
    // touches a case finds no engine instead of a half-destroyed one. No completion callbacks are
    // raised here.
    std::erase(tLiveEngines, this);
    if (freeStanding_) std::erase(tFreeStanding, this);
}

// The list is per thread, so a handle used on another thread finds nothing and acts as an ended
// case.
TweenEngine* TweenEngine::FindBySerial(uint32_t serial) {
    for (TweenEngine* e : tLiveEngines) {
        if (e->serial_ == serial) return e;
    }
    return nullptr;
}

TweenEngine* TweenEngine::Current() {
    if (!tFreeStanding.empty()) return tFreeStanding.back();
    return Engine::FindCurrentService<TweenEngine>();
}

void TweenEngine::Init(int frameListSize, int physicsStepListSize, int afterFrameListSize, bool systemLogs) {
    systemLogs_ = systemLogs;
    const int sizes[kUpdateMethodCount] = {frameListSize, physicsStepListSize, afterFrameListSize};
    size_t total = 0;
    for (int m = 0; m < kUpdateMethodCount; ++m) {
        // A size of 0 becomes 1, which the doubling in GrowIfNeeded needs in order to make
        // progress. With 40 live cases a requested 10 becomes 40.
        capacity_[m] = std::max({sizes[m], 1, static_cast<int>(liveCount_[m])});
        running_[m].reserve(static_cast<size_t>(capacity_[m]));
        pending_[m].reserve(static_cast<size_t>(capacity_[m]));
        total += static_cast<size_t>(capacity_[m]);
    }
    // The pool only grows. The default sizes of 300, 100 and 100 give 500 slots, and a later call
    // with smaller sizes keeps them.
    if (slots_.size() < total) AddSlots(total - slots_.size());
}

void TweenEngine::AddSlots(size_t count) {
    const size_t first = slots_.size();
    slots_.reserve(first + count);
    freeSlots_.reserve(first + count);
    for (size_t i = 0; i < count; ++i) {
        slots_.push_back(std::make_unique<Slot>());
        slots_.back()->index = static_cast<uint32_t>(first + i);
    }
    // The free list pops from the back: hand out the lowest new index first.
    for (size_t i = first + count; i > first; --i) freeSlots_.push_back(static_cast<uint32_t>(i - 1));
}

TweenCase TweenEngine::Start(TweenShape shape, float duration, float delay, bool unscaled, UpdateMethod method,
                             Ease::Type easing) {
    // The method indexes the per-list arrays below, so an out-of-range value falls back to Update.
    if (Index(method) < 0 || Index(method) >= kUpdateMethodCount) method = UpdateMethod::Update;
    // Doubles the pool, or adds 16 slots when it is smaller than that. Existing slots do not move,
    // so a callback may start cases while its own slot is in use.
    if (freeSlots_.empty()) AddSlots(std::max<size_t>(slots_.size(), 16));
    const uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    Slot& s = *slots_[index];
    // Callback lists need no clearing here because Release emptied them. Generation and stamp are
    // deliberately not reset: their old values are what make earlier handles and list entries
    // stale.
    s.inUse = true;
    s.active = true;
    s.paused = false;
    s.started = false;
    s.unscaled = unscaled;
    s.busy = 0;
    s.method = method;
    s.delay = std::isfinite(delay) ? std::max(delay, 0.0f) : 0.0f;
    s.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    s.elapsed = 0.0;
    s.easing = easing;
    s.customEasing.reset();
    s.shape = std::move(shape);
    ++liveCount_[Index(method)];
    Queue(s);
    GrowIfNeeded(method);

    TweenCase handle(serial_, index, s.generation);
    // Every open collection gets the handle, so an inner collection's cases also appear in the
    // outer ones.
    for (TweenCaseCollection& collection : collections_) collection.push_back(handle);
    return handle;
}

// The new stamp invalidates any entry queued earlier. A case moved to another list and back before
// a tick therefore has one live entry and is advanced once, not twice.
void TweenEngine::Queue(Slot& slot) {
    ++slot.stamp;
    pending_[Index(slot.method)].push_back({slot.index, slot.stamp});
}

void TweenEngine::GrowIfNeeded(UpdateMethod method) {
    const int m = Index(method);
    // The live count is compared, not the number of entries, which may include stale ones. With a
    // capacity of 300, the 301st live case raises it to 600.
    if (liveCount_[m] <= static_cast<size_t>(capacity_[m])) return;
    while (static_cast<size_t>(capacity_[m]) < liveCount_[m]) capacity_[m] *= 2;
    running_[m].reserve(static_cast<size_t>(capacity_[m]));
    pending_[m].reserve(static_cast<size_t>(capacity_[m]));
    if (systemLogs_ && method == UpdateMethod::Update) {
        Log::Warning("[Tween]: The amount of the tweens (update) was adjusted. Current size - " +
                     std::to_string(capacity_[m]));
    }
}

TweenEngine::Slot* TweenEngine::Find(const TweenCase& c) {
    // The serial check comes first, since the same index and generation can exist in another
    // engine.
    if (c.engine_ != serial_ || c.index_ >= slots_.size()) return nullptr;
    Slot* s = slots_[c.index_].get();
    // Release raises the generation, so a handle to an ended case fails here even after its slot
    // has been reused.
    return s->inUse && s->generation == c.generation_ ? s : nullptr;
}

TweenEngine::Slot* TweenEngine::Live(const Entry& e) {
    Slot* s = slots_[e.index].get();
    // The stamp catches entries left behind by a move or by reuse of the slot; the active flag
    // catches a case that has ended but whose callbacks are still running.
    return s->inUse && s->stamp == e.stamp && s->active ? s : nullptr;
}

void TweenEngine::Tick(UpdateMethod method, float deltaTime, float unscaledDeltaTime) {
    const int m = Index(method);
    if (m < 0 || m >= kUpdateMethodCount) return;
    LUMORA_ASSERT(!ticking_[m], "[Tween]: A tween list was ticked from inside its own tick");
    // A nested tick of the same list would append to and erase from the vector being walked.
    // Ticking a different list from a callback is allowed, as each has its own flag.
    if (ticking_[m]) return;
    ticking_[m] = true;
    std::vector<Entry>& list = running_[m];
    // Cases started since this list's last tick join it now, in the order they were started;
    // those started from inside this tick wait in pending_ for the next one.
    list.insert(list.end(), pending_[m].begin(), pending_[m].end());
    pending_[m].clear();

    const size_t count = list.size();
    // Walks by index because a callback that starts a case can make GrowIfNeeded reallocate this
    // vector. Its length stays fixed, as new entries go to pending_.
    for (size_t i = 0; i < count; ++i) {
        // Looked up for each entry at its turn, because an earlier case's callback may have ended
        // or moved this one.
        Slot* s = Live(list[i]);
        if (!s || s->paused) continue;
        Advance(*s, s->unscaled ? unscaledDeltaTime : deltaTime);
    }
    // Drops ended and moved cases while keeping the start order of the rest. Paused cases are
    // still live and stay.
    std::erase_if(list, [this](const Entry& e) { return Live(e) == nullptr; });
    ticking_[m] = false;
}

void TweenEngine::Advance(Slot& s, float seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative time.
    if (!(seconds > 0.0f)) return;
    BusyScope busy(*this, s);

    if (auto* frames = std::get_if<TweenShapes::Frames>(&s.shape)) {
        // Counts ticks with positive time, not seconds: a remaining count of 2 ends on the second
        // such tick. Delay and duration play no part.
        if (--frames->remaining <= 0) End(s, true);
        return;
    }

    s.elapsed += seconds;
    // Three steps of 0.1f add up to about 0.3000000045, just below 0.3f at about 0.3000000119.
    // Without the tolerance, a 0.3 s delay would last a fourth step.
    if (s.elapsed + kTimeTolerance < s.delay) return;
    if (!StartOrEnd(s)) return;

    const double run = s.elapsed - s.delay;
    const bool looping = std::holds_alternative<TweenShapes::PingPongScale>(s.shape);
    float progress = 1.0f;
    // With a delay of 0.5, a duration of 1 and 1.2 s elapsed, run is 0.7 and so is progress. A
    // zero duration, or a run within the tolerance of the end, keeps exactly 1, so the end value
    // is reached.
    if (s.duration > 0.0f && run + kTimeTolerance < s.duration) {
        // The tolerance can let a case start with run slightly below zero, which the clamp turns
        // into 0.
        progress = std::clamp(static_cast<float>(run / s.duration), 0.0f, 1.0f);
    }
    Apply(s, progress);
    // A value callback may have killed or completed the case, in which case nothing more may fire.
    if (!s.active) return;
    FireTimeCallbacks(s, progress);
    // A ping-pong case stays at progress 1 after its first swing but never ends by itself; it runs
    // until it is killed, completed or loses its target.
    if (!s.active || looping) return;
    if (progress >= 1.0f) End(s, true);
}

bool TweenEngine::StartOrEnd(Slot& s) {
    // Start values are read when the delay is over, not when the case is made.
    if (!s.started) {
        // Set before reading, so start values are captured at most once, even if the delay is
        // changed later.
        s.started = true;
        if (!ReadStart(s)) {
            End(s, false);
            return false;
        }
    }
    // Checked on every advance, since the target can disappear between ticks. Apply dereferences
    // it without testing, so this must come first.
    if (!TargetAlive(s)) {
        End(s, false);
        return false;
    }
    return true;
}

// Captures the target's current value as the start of the tween, and returns false when the target
// is gone. Shapes without an overload of their own keep the values they were made with and only
// have their target checked.
bool TweenEngine::ReadStart(Slot& s) {
    return std::visit(
        Overloaded{
            [](TweenShapes::Scale& v) {
                GameObject* o = v.target.Get();
                if (o) v.from = o->GetTransform().GetLocalScale();
                return o != nullptr;
            },
            [](TweenShapes::PushScale& v) {
                GameObject* o = v.target.Get();
                if (o) v.from = o->GetTransform().GetLocalScale();
                return o != nullptr;
            },
            [](TweenShapes::Move& v) {
                GameObject* o = v.target.Get();
                if (o) v.from = o->GetTransform().GetPosition();
                return o != nullptr;
            },
            [](TweenShapes::LocalMoveZ& v) {
                GameObject* o = v.target.Get();
                if (o) v.from = o->GetTransform().GetLocalPosition().z;
                return o != nullptr;
            },
            [](TweenShapes::LocalRotate& v) {
                GameObject* o = v.target.Get();
                if (o) v.from = o->GetTransform().GetLocalRotation();
                return o != nullptr;
            },
            [](TweenShapes::MaterialColor& v) {
                MeshRenderer* r = v.renderer.Get();
                if (r) v.from = r->GetMaterial().GetColor(v.property);
                return r != nullptr;
            },
            [](TweenShapes::GraphicAlpha& v) {
                Graphic* g = v.graphic.Get();
                if (g) v.from = g->GetAlpha();
                return g != nullptr;
            },
            [](TweenShapes::CanvasGroupAlpha& v) {
                CanvasGroup* g = v.group.Get();
                if (g) v.from = g->GetAlpha();
                return g != nullptr;
            },
            [](TweenShapes::AnchoredPosition& v) {
                RectTransform* r = v.rect.Get();
                if (r) v.from = r->GetAnchoredPosition();
                return r != nullptr;
            },
            [this, &s](auto&) { return TargetAlive(s); },
        },
        s.shape);
}

// Shapes that act on no object count as alive, and a color setter depends on its owner only if it
// was given one. The generic overload covers the shapes that hold a target member.
bool TweenEngine::TargetAlive(const Slot& s) const {
    return std::visit(Overloaded{
                          [](const TweenShapes::None&) { return true; },
                          [](const TweenShapes::Frames&) { return true; },
                          [](const TweenShapes::Float&) { return true; },
                          [](const TweenShapes::ColorSetter& v) { return !v.hasOwner || v.owner.IsAlive(); },
                          [](const TweenShapes::MaterialColor& v) { return v.renderer.IsAlive(); },
                          [](const TweenShapes::GraphicAlpha& v) { return v.graphic.IsAlive(); },
                          [](const TweenShapes::CanvasGroupAlpha& v) { return v.group.IsAlive(); },
                          [](const TweenShapes::AnchoredPosition& v) { return v.rect.IsAlive(); },
                          [](const auto& v) { return v.target.IsAlive(); },
                      },
                      s.shape);
}

float TweenEngine::Eased(const Slot& s, float p) const {
    return s.customEasing ? s.customEasing->Interpolate(p) : Ease::Interpolate(s.easing, p);
}

// Writes the value for a progress from 0 to 1. Callers must have passed StartOrEnd just before,
// and must check s.active afterwards, because the Float and ColorSetter shapes run user code here.
void TweenEngine::Apply(Slot& s, float progress) {
    std::visit(Overloaded{
                   [](TweenShapes::None&) {},
                   [](TweenShapes::Frames&) {},
                   [&](TweenShapes::Float& v) {
                       if (v.callback) v.callback(Mix(v.from, v.to, Eased(s, progress)));
                   },
                   [&](TweenShapes::Scale& v) {
                       v.target->GetTransform().SetLocalScale(Mix(v.from, v.to, Eased(s, progress)));
                   },
                   [&](TweenShapes::PushScale& v) {
                       Vec3 scale;
                       // Two legs share one duration. With a split of 0.6, progress 0.3 is halfway
                       // from the start to first, and 0.8 is halfway from first to second. A split
                       // of 0 skips the first leg, so there is no division by zero.
                       if (progress < v.split) {
                           scale = Mix(v.from, v.first, Eased(s, progress / v.split));
                       } else {
                           const float rest = v.split < 1.0f ? (progress - v.split) / (1.0f - v.split) : 1.0f;
                           // The second leg uses its own easing, so a custom easing set on the
                           // case shapes only the first.
                           scale = Mix(v.first, v.second, Ease::Interpolate(v.secondEase, rest));
                       }
                       v.target->GetTransform().SetLocalScale(scale);
                   },
                   [&](TweenShapes::PingPongScale& v) {
                       Vec3 scale = v.low;
                       const double run = s.elapsed - s.delay;
                       if (s.duration > 0.0f && run > 0.0) {
                           // Works from run because progress stops at 1. With a duration of 0.5, a
                           // run of 0.7 gives one finished swing and p = 0.4 on the way down; a
                           // run of 1.2 gives two and p = 0.4 on the way up.
                           const double swings = std::floor(run / s.duration);
                           const float p = static_cast<float>((run - swings * s.duration) / s.duration);
                           const bool up = std::fmod(swings, 2.0) < 0.5;
                           scale = up ? Mix(v.low, v.high, Eased(s, p))
                                      : Mix(v.high, v.low, Ease::Interpolate(v.downEase, p));
                       }
                       v.target->GetTransform().SetLocalScale(scale);
                   },
                   [&](TweenShapes::Move& v) {
                       v.target->GetTransform().SetPosition(Mix(v.from, v.to, Eased(s, progress)));
                   },
                   [&](TweenShapes::LocalMoveZ& v) {
                       Transform& t = v.target->GetTransform();
                       // Reads the position afresh so that x and y keep whatever other code has
                       // set since the last tick.
                       Vec3 p = t.GetLocalPosition();
                       p.z = Mix(v.from, v.to, Eased(s, progress));
                       t.SetLocalPosition(p);
                   },
                   [&](TweenShapes::LocalRotate& v) {
                       // Slerp is only close at its ends; the end points are set exactly.
                       const float e = Eased(s, progress);
                       const Quat q = e == 0.0f ? v.from : e == 1.0f ? v.to : Quat::Slerp(v.from, v.to, e);
                       v.target->GetTransform().SetLocalRotation(q);
                   },
                   [&](TweenShapes::ColorSetter& v) {
                       if (v.setter) v.setter(Mix(v.from, v.to, Eased(s, progress)));
                   },
                   [&](TweenShapes::MaterialColor& v) {
                       v.renderer->GetMaterial().SetColor(v.property, Mix(v.from, v.to, Eased(s, progress)));
                   },
                   [&](TweenShapes::GraphicAlpha& v) { v.graphic->SetAlpha(Mix(v.from, v.to, Eased(s, progress))); },
                   [&](TweenShapes::CanvasGroupAlpha& v) { v.group->SetAlpha(Mix(v.from, v.to, Eased(s, progress))); },
                   [&](TweenShapes::AnchoredPosition& v) {
                       v.rect->SetAnchoredPosition(Mix(v.from, v.to, Eased(s, progress)));
                   },
               },
               s.shape);
}

void TweenEngine::FireTimeCallbacks(Slot& s, float progress) {
    // By index: a callback may add more (the vector may move under us).
    for (size_t i = 0; i < s.timeCallbacks.size() && s.active; ++i) {
        TimeCallback& entry = s.timeCallbacks[i];
        if (entry.fired || entry.t > progress) continue;
        entry.fired = true;
        // Moved out before the call, because adding a callback may reallocate the vector and leave
        // entry dangling. Marking it fired first stops a nested Complete from running it again.
        std::function<void()> callback = std::move(entry.callback);
        if (callback) callback();
    }
}

void TweenEngine::End(Slot& s, bool raiseComplete) {
    if (!s.active) return;
    // Cleared before any callback runs, so a Kill or Complete from inside one does nothing and the
    // completion event cannot repeat.
    s.active = false;
    --liveCount_[Index(s.method)];
    {
        // For a case ended from outside its own callbacks, this is the only scope and releases the
        // slot when the block closes. Otherwise an outer scope does so later.
        BusyScope busy(*this, s);
        if (raiseComplete) {
            // Nothing can be appended now: the case reads as inactive.
            for (size_t i = 0; i < s.onComplete.size(); ++i) {
                if (s.onComplete[i]) s.onComplete[i]();
            }
        }
    }
}

void TweenEngine::Release(Slot& s) {
    s.inUse = false;
    // On wraparound the generation skips 0 and returns to 1.
    if (++s.generation == 0) s.generation = 1;
    ++s.stamp;
    // Captured state goes now, not when the slot is reused.
    s.shape = TweenShapes::None{};
    s.customEasing.reset();
    s.onComplete.clear();
    s.timeCallbacks.clear();
    // Comes last because destroying captured state above may run code that starts a case, which
    // must not be given this slot while it is being cleared.
    freeSlots_.push_back(s.index);
}

void TweenEngine::Complete(Slot& s) {
    if (!s.active) return;
    // Keeps the slot alive across the value and time callbacks, which may themselves end the case.
    BusyScope busy(*this, s);
    if (std::holds_alternative<TweenShapes::Frames>(s.shape) || std::holds_alternative<TweenShapes::None>(s.shape)) {
        End(s, true);
        return;
    }
    // A case still in its delay reads its start values now. If its target is gone it ends here
    // without the completion event.
    if (!StartOrEnd(s)) return;
    if (auto* pingPong = std::get_if<TweenShapes::PingPongScale>(&s.shape)) {
        // A ping-pong has no end value, so it comes to rest at its low scale.
        pingPong->target->GetTransform().SetLocalScale(pingPong->low);
    } else {
        Apply(s, 1.0f);
    }
    if (!s.active) return;
    // Time points are clamped to at most 1, so every callback not yet fired runs now, unless one
    // of them ends the case.
    FireTimeCallbacks(s, 1.0f);
    End(s, true);
}

void TweenEngine::SetUpdateMethod(Slot& s, UpdateMethod method) {
    if (!s.active || s.method == method) return;
    if (Index(method) < 0 || Index(method) >= kUpdateMethodCount) return;
    // The counts follow the method: End lowers the count of whatever list s.method names, so both
    // must change together.
    --liveCount_[Index(s.method)];
    s.method = method;
    ++liveCount_[Index(method)];
    Queue(s);  // the old list drops its entry: the stamp changed
    GrowIfNeeded(method);
}

void TweenEngine::BeginCollection() { collections_.emplace_back(); }

TweenCaseCollection TweenEngine::EndCollection() {
    if (collections_.empty()) {
        Log::Warning("[Tween]: EndTweenCaseCollection was called without BeginTweenCaseCollection!");
        return {};
    }
    // May hold cases that have already ended; their handles simply read as inactive.
    TweenCaseCollection result = std::move(collections_.back());
    collections_.pop_back();
    return result;
}

void TweenEngine::KillAll() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = *slots_[i];
        // List entries are left in place, go stale and are dropped by the next tick of their list.
        // A case whose callback is running now is released when that callback returns.
        if (s.inUse && s.active) End(s, false);
    }
}

size_t TweenEngine::ActiveCount() const {
    size_t total = 0;
    for (size_t n : liveCount_) total += n;
    return total;
}

}  // namespace Lumora
