// Drives a figure built from primitives: parameters the game sets (the
// trigger "ChangeState", the integers "CurrState", "Style", "DiseaseID", the
// float "Speed") choose a state, and each animation phase poses the figure's
// parts, found by child name, from that state's pose function.
//
// State changes: the first evaluation enters "CurrState"; after that the state
// changes only when "ChangeState" is set, to the "CurrState" and "Style" of
// that moment, with a short cross-fade. A trigger stays set until an
// evaluation consumes it (a disabled animator keeps it). Walking swings the
// limbs with the ground the object covers ("Speed" >= 0 overrides the measured speed).
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ProceduralPose.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {

class Transform;

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // Parameters. Names not declared (the defaults above plus the template's
    // "parameters") and type mismatches are logged once and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // Also answers for triggers: true while set.
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    AnimState state() const { return state_; }
    int style() const { return style_; }
    float stateTime() const { return stateTime_; }
    bool isBlending() const { return blendTime_ > 0.f && blendElapsed_ < blendTime_; }

    // Pose tuning and playback rate (1 = as authored).
    PoseSettings pose;
    float playbackSpeed = 1.f;
    // Child names of the parts, matched without regard to case anywhere
    // under the object; fields "body", "head", "armL", "armR", "legL", "legR".
    // Other direct children within 0.35 m of the head or body (hair, caps,
    // badges) move with that part; the rest only take the whole-figure turn.
    std::array<std::string, kFigurePartCount> partNames{"body", "head", "armL", "armR", "legL", "legR"};

    // The part found for a name; null when the figure has none (then it is skipped).
    Transform* part(FigurePart p) const;
    // Puts the figure back in its rest pose and finds its parts again at the
    // next evaluation (after the game swaps a figure's children).
    void Rebind();

    // One evaluation: parameters, state, pose. The animation phase calls this
    // for every active animator; tests call it directly.
    void Evaluate(float dt);
    // The animation phase of the frame loop.
    static void UpdateAll(float dt);
    // Forgets the once-only warnings (a fresh application).
    static void ResetWarnings();

    // Template fields: the PoseSettings names, "playbackSpeed", the part
    // names, "state" (initial CurrState), "style", and "parameters": an
    // object of extra names to declare ({"Sitting": false, "Mood": 0,
    // "Tired": 0.5, "Wave": "trigger"}).
    void ReadFields(const FieldReader& fields) override;

private:
    enum class ParamType { Float, Int, Bool, Trigger };
    struct Param {
        ParamType type;
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    Param* Find(std::string_view name, ParamType type, const char* use);
    const Param* Find(std::string_view name, ParamType type, const char* use) const;
    void Declare(const std::string& name, Param p);
    // The built-in parameters sit first, in this order, so an evaluation
    // reads them by index instead of by name.
    enum Builtin : size_t { kChangeState, kCurrState, kStyle, kDiseaseID, kSpeed };

    struct Bound {
        Ref<Transform> t;
        // t, while it is known to be alive under this figure (see partsEpoch_);
        // null: go through t
        Transform* live = nullptr;
        Vector3 restPos{0.f};
        Quaternion restRot{1.f, 0.f, 0.f, 0.f};
        Vector3 pivot{0.f};  // joint, in the parent's space
        int part = -1;       // FigurePart, or -1 for a plain child
        int follow = -1;     // a plain child riding with the head or body (hair, cap, badge)
        int inherits = -1;   // the nearest part above this one (a head under the body), whose shift it already gets
        bool top = false;    // a direct child: takes the whole-figure turn
    };
    void Bind();
    // Takes the parts' plain pointers again from their handles, keeping
    // only those still under the figure.
    void RefreshParts();
    void Apply(const FigurePose& pose);
    void PrefetchSelf() const;
    void PrefetchParts() const;
    void PrefetchPartTransforms() const;
    void EnterState(AnimState s, int style, bool blend);

    // names to slots of params_ (values side by side: an evaluation touches
    // one small block, not a tree node per name)
    std::map<std::string, size_t, std::less<>> paramIndex_;
    std::vector<Param> params_;
    std::vector<Bound> bound_;
    // The figure's GameObject::subtreeEpoch when the plain part pointers were
    // taken: while it holds, none of them has left the figure or been
    // destroyed, and a pose skips resolving a handle per part.
    uint32_t partsEpoch_ = 0;
    bool bindDone_ = false;
    bool entered_ = false;
    AnimState state_ = AnimState::None;
    int style_ = 0;
    float stateTime_ = 0.f;
    float walkPhase_ = 0.f;
    float measuredSpeed_ = 0.f;
    Vector3 lastPos_{0.f};
    bool hasLastPos_ = false;
    FigurePose from_, current_;
    float blendTime_ = 0.f, blendElapsed_ = 0.f;
};

}  // namespace engine
