// Animator parameters, state changes and posing the figure's parts.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Poses figures by moving their child transforms. Constructed animators enter a shared registry,
// which UpdateAll walks each frame, calling Evaluate on those that may run. Evaluate binds the
// parts on first use, measures ground speed, consumes a pending state change, computes the state's
// pose, cross-fades it if needed and passes it to Apply. Bind must come first, because Apply works
// from the rest positions and rotations it captured; starting from those instead of the current
// transforms keeps offsets from piling up frame after frame.
constexpr float kTwoPi = 6.28318530718f;
// Below this ground speed the figure is taken to walk on the spot (the game
// may say Move a moment before the agent starts); the walk keeps its nominal pace.
constexpr float kStandingSpeed = 0.05f;
// Smoothing of the measured ground speed, seconds.
constexpr float kSpeedSmoothing = 0.15f;
// How close (m) a plain child must sit to the head or body to move with it.
constexpr float kFollowReach = 0.35f;

// Raw pointers in construction order. The constructor adds an entry and the destructor erases it,
// so the list owns nothing.
std::vector<Animator*>& Registry() {
    static auto* r = new std::vector<Animator*>();  // outlives static teardown
    return *r;
}

std::set<std::string>& Warned() {
    static auto* w = new std::set<std::string>();
    return *w;
}

// Insertion succeeds only for a new key, so the key sets how far one warning silences others:
// "unknown:Foo" names no figure, and a second figure misusing Foo stays quiet.
void WarnOnce(const std::string& key, const std::string& message) {
    if (Warned().insert(key).second) Debug::LogWarning(message);
}

// The size test must come first, since std::equal reads b for the full length of a. The casts
// matter because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// The root must not be null and is itself never a match. At equal depth, the child reached first
// in sibling order wins.
Transform* FindDescendant(Transform* root, std::string_view name) {
    // breadth first: the shallowest match wins ("ArmL" over a deeper "ArmL/Hand")
    std::vector<Transform*> level{root};
    while (!level.empty()) {
        std::vector<Transform*> next;
        for (Transform* t : level)
            for (int i = 0; i < t->childCount(); ++i) {
                Transform* c = t->GetChild(i);
                if (SameName(c->gameObject()->name(), name)) return c;
                next.push_back(c);
            }
        level.swap(next);
    }
    return nullptr;
}

// The array follows the order of ParamType, whose value is used as the index without a range
// check.
const char* TypeName(int t) {
    static const char* names[] = {"a float", "an integer", "a bool", "a trigger"};
    return names[t];
}

}  // namespace

Animator::Animator() {
    Registry().push_back(this);
    // These five declarations must stay in the order of Builtin and ahead of any others: Evaluate
    // reads the slots by index, so a swap would make it take one parameter for another.
    Declare("ChangeState", {ParamType::Trigger});
    Declare("CurrState", {ParamType::Int, 0.f, (int)AnimState::Wait});
    Declare("Style", {ParamType::Int});
    Declare("DiseaseID", {ParamType::Int});
    Declare("Speed", {ParamType::Float, -1.f});  // < 0: measure the ground speed
}

Animator::~Animator() { std::erase(Registry(), this); }

void Animator::ResetWarnings() { Warned().clear(); }

// ---- parameters ---------------------------------------------------------------

void Animator::Declare(const std::string& name, Param p) {
    // The size before the push is the slot the new value will get. A repeated name overwrites type
    // and value in its old slot, so the built-in indices survive a template that redeclares one.
    auto [it, added] = paramIndex_.try_emplace(name, params_.size());
    if (added) params_.push_back(p);
    else params_[it->second] = p;
}

// Besides filling the message, `use` takes part in the type check and the warning key, so a wrong
// SetFloat and a wrong GetFloat on one name are each logged. The returned pointer lasts only until
// a Declare grows params_.
const Animator::Param* Animator::Find(std::string_view name, ParamType type, const char* use) const {
    auto it = paramIndex_.find(name);
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    if (it == paramIndex_.end()) {
        std::string known;
        for (auto& [n, i] : paramIndex_) known += (known.empty() ? "" : ", ") + n;
        WarnOnce("unknown:" + std::string(name), "Animator on '" + owner + "': " + use + " of unknown parameter '" +
                                                     std::string(name) + "' ignored (known: " + known + ")");
        return nullptr;
    }
    const Param& p = params_[it->second];
    // Reading a trigger through GetBool passes; SetBool on a trigger does not, leaving SetTrigger
    // and ResetTrigger to change it.
    bool ok = p.type == type || (type == ParamType::Bool && p.type == ParamType::Trigger &&
                                 std::string_view(use) == "GetBool");
    if (!ok) {
        WarnOnce("type:" + std::string(name) + use,
                 "Animator on '" + owner + "': parameter '" + std::string(name) + "' is " +
                     TypeName((int)p.type) + "; " + use + " ignored");
        return nullptr;
    }
    return &p;
}

Animator::Param* Animator::Find(std::string_view name, ParamType type, const char* use) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->Find(name, type, use));
}

void Animator::SetTrigger(std::string_view name) {
    if (Param* p = Find(name, ParamType::Trigger, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Find(name, ParamType::Trigger, "ResetTrigger")) p->b = false;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = Find(name, ParamType::Int, "SetInteger")) p->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name, ParamType::Int, "GetInteger");
    // A failed lookup reads the same as a stored 0; HasParameter tells an undeclared name apart.
    return p ? p->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = Find(name, ParamType::Float, "SetFloat")) p->f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name, ParamType::Float, "GetFloat");
    return p ? p->f : 0.f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = Find(name, ParamType::Bool, "SetBool")) p->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name, ParamType::Bool, "GetBool");
    return p && p->b;
}

bool Animator::HasParameter(std::string_view name) const { return paramIndex_.find(name) != paramIndex_.end(); }

// ---- parts ------------------------------------------------------------------

Transform* Animator::part(FigurePart p) const {
    for (auto& b : bound_)
        if (b.part == (int)p) return b.t.get();
    // Before binding, the name is searched for on the spot. Afterwards the bound list is final, so
    // a part added later stays null until Rebind and the next evaluation.
    if (bindDone_ || !transform()) return nullptr;
    return FindDescendant(transform(), partNames[(size_t)p]);
}

void Animator::Bind() {
    bindDone_ = true;
    bound_.clear();
    Transform* root = transform();
    std::array<Transform*, kFigurePartCount> found{};
    for (int k = 0; k < kFigurePartCount; ++k)
        if (!partNames[k].empty()) found[k] = FindDescendant(root, partNames[k]);
    // Captures the transform as it stands now as its rest pose, so this must run before any pose
    // has been applied.
    auto add = [&](Transform* t, bool top) {
        Bound b;
        b.t = t;
        b.restPos = t->localPosition();
        b.restRot = t->localRotation();
        b.pivot = b.restPos;
        b.top = top;
        for (int k = 0; k < kFigurePartCount; ++k)
            if (found[k] == t) b.part = k;
        if (b.part >= 0) {
            // limbs turn at their top (shoulder, hip), head and body at their base
            auto* mf = t->gameObject()->GetComponent<MeshFilter>();
            if (auto mesh = mf ? mf->sharedMesh() : nullptr) {
                auto p = (FigurePart)b.part;
                bool atTop = p == FigurePart::ArmL || p == FigurePart::ArmR || p == FigurePart::LegL ||
                             p == FigurePart::LegR;
                // The joint is a point in mesh space, scaled and rotated into the parent's space.
                // An unrotated arm at y = 1 with its mesh top at 0.5 and a y scale of 0.6 gets its
                // pivot at 1 + 0.3 = 1.3.
                Vector3 joint(0.f, atTop ? mesh->boundsMax.y : mesh->boundsMin.y, 0.f);
                b.pivot = b.restPos + b.restRot * (joint * t->localScale());
            }
        }
        bound_.push_back(b);
    };
    for (int i = 0; i < root->childCount(); ++i) add(root->GetChild(i), true);
    // Named parts deeper down are added separately, without the whole-figure turn, which reaches
    // them through their parents. Plain deeper children are not bound and simply move with what
    // they hang from.
    for (int k = 0; k < kFigurePartCount; ++k)
        if (found[k] && found[k]->parent() != root) add(found[k], false);
    // in a nested rig (arms and head under the body) a part already moves
    // with the part above it
    for (auto& b : bound_) {
        if (b.part < 0) continue;
        for (Transform* up = b.t->parent(); up && up != root; up = up->parent())
            if (auto it = std::find(found.begin(), found.end(), up); it != found.end()) {
                // The position in `found` is the part number, so Apply can use it directly as an
                // index into the pose.
                b.inherits = (int)(it - found.begin());
                break;
            }
    }
    // accessories ride with the head or body they sit on
    for (auto& b : bound_) {
        if (b.part >= 0 || !b.top) continue;
        float best = kFollowReach;
        // Only direct children are compared, as their rest positions share the root's space. The
        // nearest wins: a cap 0.2 from the head and 0.3 from the body follows the head, while one
        // at exactly 0.35 from both follows neither. Taking over the part's pivot makes both turn
        // about the same joint.
        for (auto& o : bound_) {
            if (!o.top || (o.part != (int)FigurePart::Head && o.part != (int)FigurePart::Body)) continue;
            float d = glm::distance(b.restPos, o.restPos);
            if (d < best) {
                best = d;
                b.follow = o.part;
                b.pivot = o.pivot;
            }
        }
    }
    RefreshParts();
    std::string missing;
    for (int k = 0; k < kFigurePartCount; ++k)
        if (!found[k] && !partNames[k].empty()) missing += (missing.empty() ? "" : ", ") + partNames[k];
    if (!missing.empty())
        WarnOnce("parts:" + gameObject()->name() + ":" + missing,
                 "Animator on '" + gameObject()->name() + "': no part named " + missing + "; those are not animated");
}

// Storing the epoch last marks these pointers as current; Apply compares it and comes back here
// when the figure's subtree has changed.
void Animator::RefreshParts() {
    Transform* root = transform();
    for (auto& b : bound_) {
        Transform* t = b.t.get();
        b.live = t && t != root && t->IsChildOf(root) ? t : nullptr;
    }
    partsEpoch_ = gameObject()->subtreeEpoch();
}

// Rest values go back before the list is dropped, because Bind records whatever the transforms
// hold: without this, a leg in mid-stride would become the new rest pose. State, clock and walk
// phase carry on.
void Animator::Rebind() {
    for (auto& b : bound_)
        if (Transform* t = b.t.get()) {
            t->SetLocalPosition(b.restPos);
            t->SetLocalRotation(b.restRot);
        }
    bound_.clear();
    bindDone_ = false;
}

void Animator::Apply(const FigurePose& pose) {
    const Quaternion whole = math::Euler(pose.euler);
    const Vector3 pivot(0.f, this->pose.liePivotHeight, 0.f);
    if (gameObject()->subtreeEpoch() != partsEpoch_) RefreshParts();
    for (auto& b : bound_) {
        Transform* t = b.live ? b.live : b.t.get();
        if (!t) continue;
        Vector3 p = b.restPos;
        Quaternion q = b.restRot;
        if (int k = b.part >= 0 ? b.part : b.follow; k >= 0) {
            const PartPose& pp = pose.parts[(size_t)k];
            Quaternion r = math::Euler(pp.euler);
            Vector3 shift = pp.offset;
            // A nested part already moves with the part above it. With body and head both shifted
            // up by 0.1, a head under the body adds 0 of its own instead of rising 0.2.
            if (b.inherits >= 0) shift -= pose.parts[(size_t)b.inherits].offset;
            // Turns the part about its joint instead of its centre: a centre 0.3 below the
            // shoulder ends up 0.3 to the side of it, at shoulder height, after a quarter turn
            // about x.
            p = b.pivot + r * (p - b.pivot) + shift;
            // Multiplying from the left applies the pose turn in the parent's axes, on top of the
            // rest rotation.
            q = r * q;
        }
        // The whole-figure turn follows the part's own and goes to direct children only, otherwise
        // nested parts would get it twice. The root's transform stays untouched. With a pivot
        // height of 0.5, a quarter tilt brings a head at y = 1.5 down to y = 0.5, 1 away from the
        // pivot.
        if (b.top) {
            p = pivot + pose.offset + whole * (p - pivot);
            q = whole * q;
        }
        t->SetLocalPosition(p);
        t->SetLocalRotation(q);
    }
}

// ---- evaluation -------------------------------------------------------------

void Animator::EnterState(AnimState s, int style, bool blend) {
    // An out-of-range number keeps the present state, except on the first evaluation, when there
    // is none yet and Wait steps in.
    if ((int)s < 1 || (int)s >= kAnimStateCount) {
        WarnOnce("state:" + std::to_string((int)s),
                 "Animator on '" + gameObject()->name() + "': CurrState " + std::to_string((int)s) +
                     " is not a state (1 Move, 2 Wait, 3 Action, 4 Cure, 5 Tang); staying in " +
                     AnimStateName(state_));
        if (state_ == AnimState::None) state_ = AnimState::Wait;
        return;
    }
    // Asking again for the same state and style restarts nothing: the state clock and any running
    // cross-fade continue.
    if (s == state_ && style == style_) return;
    if (blend && pose.blendTime > 0.f) {
        // Fading starts from the pose last shown, even if that was itself a half-finished blend,
        // so a change during a change does not jump.
        from_ = current_;
        blendTime_ = pose.blendTime;
        blendElapsed_ = 0.f;
    } else {
        // A zero blend time makes isBlending false, which also keeps Evaluate from dividing by it.
        blendTime_ = blendElapsed_ = 0.f;
    }
    state_ = s;
    style_ = style;
    stateTime_ = 0.f;
}

void Animator::Evaluate(float rawDt) {
    if (!transform()) return;
    if (!bindDone_) Bind();
    // A negative playback speed freezes the animation instead of reversing it. The speed
    // measurement below uses rawDt, since the playback rate has no bearing on the distance covered
    // per second.
    const float dt = rawDt * std::max(0.f, playbackSpeed);

    Vector3 pos = transform()->position();
    if (hasLastPos_ && rawDt > 0.f) {
        float dx = pos.x - lastPos_.x, dz = pos.z - lastPos_.z;
        float v = std::sqrt(dx * dx + dz * dz) / rawDt;
        // Moves part of the way to the new reading: a frame of 0.015 s takes a tenth of the
        // difference, and one of 0.15 s or more takes it all. The cap prevents overshoot. Height
        // is left out, so only ground movement counts.
        measuredSpeed_ += (v - measuredSpeed_) * std::min(1.f, rawDt / kSpeedSmoothing);
    }
    lastPos_ = pos;
    hasLastPos_ = true;

    Param& change = params_[kChangeState];
    if (!entered_) {
        entered_ = true;
        // The first entry reads CurrState anyway, so a trigger set earlier is used up here; left
        // set, it would bring in a CurrState written later without a new trigger.
        change.b = false;
        EnterState((AnimState)params_[kCurrState].i, params_[kStyle].i, false);
    } else if (change.b) {
        // Cleared before the state is checked, so an invalid CurrState uses up the trigger too.
        change.b = false;
        EnterState((AnimState)params_[kCurrState].i, params_[kStyle].i, true);
    }

    stateTime_ += dt;
    float speedParam = params_[kSpeed].f;
    float speed = speedParam >= 0.f ? speedParam : measuredSpeed_;
    // With a reference speed of 1.5, moving at 3 doubles the pace, while 0.3 gives 0.2 and is
    // raised to 0.5. The floor of 0.1 guards the division against a zero reference speed.
    float sf = speed > kStandingSpeed ? math::Clamp(speed / std::max(0.1f, pose.referenceSpeed), 0.5f, 2.f) : 1.f;
    // The phase advances only in Move, so a walk resumes where it stopped. Wrapping at a full turn
    // keeps the float from growing and losing precision.
    if (state_ == AnimState::Move) walkPhase_ = std::fmod(walkPhase_ + kTwoPi * pose.walkFrequency * sf * dt, kTwoPi);

    PoseInput in;
    in.stateTime = stateTime_;
    in.walkPhase = walkPhase_;
    // Swing width varies less than pace: at double pace the limbs swing 1.25 times as wide, not
    // twice.
    in.swingScale = math::Clamp(sf, 0.6f, 1.25f);
    FigurePose target = EvaluatePose(state_, style_, in, pose);
    if (isBlending()) {
        blendElapsed_ += dt;
        float w = math::Clamp01(blendElapsed_ / blendTime_);
        // Eases in and out: a quarter of the way through the weight is about 0.16, halfway it is
        // 0.5. The target is computed afresh each frame, so the new state already moves while the
        // old pose stands still.
        current_ = BlendPoses(from_, target, w * w * (3.f - 2.f * w));
    } else {
        current_ = target;
    }
    Apply(current_);
}

namespace {
void PrefetchBytes(const void* start, size_t bytes) {
    const char* from = static_cast<const char*>(start);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(from + at);
}
}  // namespace

void Animator::PrefetchSelf() const { PrefetchBytes(this, sizeof(Animator)); }

// Reads this animator's own members to find the addresses, hence its place after PrefetchSelf. A
// prefetch is only a hint and does not fault on a null address.
void Animator::PrefetchParts() const {
    __builtin_prefetch(gameObject());
    __builtin_prefetch(params_.data());
    PrefetchBytes(bound_.data(), bound_.size() * sizeof(Bound));
}

void Animator::PrefetchPartTransforms() const {
    // The 1 asks for the memory with writing in mind, as Apply will set position and rotation.
    // Parts without a plain pointer are passed over instead of resolving their handles here.
    for (const Bound& b : bound_)
        if (b.live) __builtin_prefetch(b.live, 1);
}

void Animator::UpdateAll(float dt) {
    auto& r = Registry();
    // Indexing keeps the loop valid if an evaluation constructs an animator and the registry
    // reallocates.
    for (size_t i = 0; i < r.size(); ++i) {
        // Thousands of figures are out of the cache: ask for those a few
        // steps ahead, each layer once the one before it has had time to arrive.
        if (i + 8 < r.size()) r[i + 8]->PrefetchSelf();
        if (i + 4 < r.size()) r[i + 4]->PrefetchParts();
        if (i + 2 < r.size()) r[i + 2]->PrefetchPartTransforms();
        Animator* a = r[i];
        const GameObject* go = a->gameObject();
        // Figures in a scene still loading are held back, so the first evaluation, which captures
        // the rest pose and enters the initial state, waits until loading ends.
        if (!go || !a->isActiveAndEnabled() || a->IsDestroying() || (go->scene() && go->scene()->isLoading()))
            continue;
        a->Evaluate(dt);
    }
}

// ---- template fields --------------------------------------------------------

void Animator::ReadFields(const FieldReader& f) {
    PoseSettings& s = pose;
    f.Read("walkLegSwing", s.walkLegSwing);
    f.Read("walkArmSwing", s.walkArmSwing);
    f.Read("walkFrequency", s.walkFrequency);
    f.Read("walkBob", s.walkBob);
    f.Read("walkLean", s.walkLean);
    f.Read("referenceSpeed", s.referenceSpeed);
    f.Read("breathAmount", s.breathAmount);
    f.Read("breathFrequency", s.breathFrequency);
    f.Read("workArmLift", s.workArmLift);
    f.Read("workArmSwing", s.workArmSwing);
    f.Read("workFrequency", s.workFrequency);
    f.Read("cheerArmLift", s.cheerArmLift);
    f.Read("cheerJump", s.cheerJump);
    f.Read("cheerFrequency", s.cheerFrequency);
    f.Read("lieTilt", s.lieTilt);
    f.Read("liePivotHeight", s.liePivotHeight);
    f.Read("lieOffset", s.lieOffset);
    f.Read("sitLegLift", s.sitLegLift);
    f.Read("sitDrop", s.sitDrop);
    f.Read("blendTime", s.blendTime);
    s.blendTime = std::max(0.f, s.blendTime);
    f.Read("playbackSpeed", playbackSpeed);
    // Same order as partNames, since one index serves both.
    static const char* keys[kFigurePartCount] = {"body", "head", "armL", "armR", "legL", "legR"};
    for (int k = 0; k < kFigurePartCount; ++k) f.Read(keys[k], partNames[k]);

    if (f.Has("parameters")) {
        const auto& j = f.raw()["parameters"];
        if (!j.is_object()) {
            WarnOnce("params-field:" + f.self()->name(),
                     "Animator on '" + f.self()->name() + "': \"parameters\" should be an object; ignored");
        } else {
            for (auto it = j.begin(); it != j.end(); ++it) {
                const auto& v = it.value();
                Param p{ParamType::Float};
                // Integers must be tested before numbers in general, because is_number accepts
                // them too. So 0 declares an integer and 0.5 a float, and SetFloat on a parameter
                // written as 0 is ignored.
                if (v.is_boolean()) p = {ParamType::Bool, 0.f, 0, v.get<bool>()};
                else if (v.is_number_integer()) p = {ParamType::Int, 0.f, v.get<int>()};
                else if (v.is_number()) p = {ParamType::Float, v.get<float>()};
                else if (v.is_string() && v.get<std::string>() == "trigger") p = {ParamType::Trigger};
                else {
                    WarnOnce("param-kind:" + it.key(), "Animator on '" + f.self()->name() + "': parameter '" +
                                                           it.key() + "' needs a number, a bool or \"trigger\"");
                    continue;
                }
                Declare(it.key(), p);
            }
        }
    }
    int v;
    // Applied after "parameters", so "state": 3 wins over a "CurrState": 1 declared there.
    if (f.Read("state", v)) params_[kCurrState].i = v;
    if (f.Read("style", v)) params_[kStyle].i = v;
}

}  // namespace engine
