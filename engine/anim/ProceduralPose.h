// Procedural poses of the figures built from primitives: for each animator
// state a function of time giving limb rotations about their joints and a
// whole-figure offset, plus the blend between two poses.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

// The game's values of the "CurrState" parameter.
enum class AnimState { None = 0, Move = 1, Wait = 2, Action = 3, Cure = 4, Tang = 5 };
constexpr int kAnimStateCount = 6;
const char* AnimStateName(AnimState s);

enum class FigurePart { Body, Head, ArmL, ArmR, LegL, LegR, Count };
constexpr int kFigurePartCount = (int)FigurePart::Count;

// A limb's turn (Euler degrees, in its parent's space) about its joint and a
// shift, both on top of its rest placement from the template.
struct PartPose {
    Vector3 euler{0.f};
    Vector3 offset{0.f};
};

// The whole figure: every direct child of the animated object is turned by
// `euler` about (0, pivotHeight, 0) and shifted by `offset` (lying in bed,
// hopping, the walk's bob).
struct FigurePose {
    std::array<PartPose, kFigurePartCount> parts{};
    Vector3 euler{0.f};
    Vector3 offset{0.f};

    PartPose& operator[](FigurePart p) { return parts[(size_t)p]; }
    const PartPose& operator[](FigurePart p) const { return parts[(size_t)p]; }
};

// Tuning of the poses; the template fields have the same names. Angles in
// degrees. Forward is +Z: a negative X turn swings a hanging limb forward.
struct PoseSettings {
    float walkLegSwing = 28.f;    // 10..45: leg swing each way at the reference speed
    float walkArmSwing = 24.f;    // 0..45: arm swing, opposite to the leg on its side
    float walkFrequency = 1.6f;   // 0.8..3: strides (left and right step) per second at the reference speed
    float walkBob = 0.035f;       // m, 0..0.08: the figure rises as the legs pass each other
    float walkLean = 4.f;         // 0..10: the body leans into the walk
    float referenceSpeed = 1.5f;  // m/s, 0.5..4: ground speed the walk numbers are for
    float breathAmount = 0.012f;  // m, 0..0.03: how far the upper body rises with a breath
    float breathFrequency = 0.3f; // breaths per second, 0.2..0.6
    float workArmLift = 65.f;     // 40..100: arms raised in front when working
    float workArmSwing = 14.f;    // 5..30: the hands' up-and-down while working
    float workFrequency = 2.2f;   // movements per second, 0.5..4
    float cheerArmLift = 150.f;   // 110..175: arms thrown up in a V
    float cheerJump = 0.12f;      // m, 0..0.3: hop height
    float cheerFrequency = 1.8f;  // hops per second, 1..3
    float lieTilt = -90.f;        // -90 lies on the back (face up), 90 face down
    float liePivotHeight = 0.7f;  // m: the point of the standing figure that lands on lieOffset
    Vector3 lieOffset{0.f, 0.65f, 0.f};  // m: bed surface height plus half the body's depth
    float sitLegLift = 85.f;      // 60..95: thighs forward when sitting
    float sitDrop = 0.05f;        // m, 0..0.4: how far the figure sinks onto the seat
    float blendTime = 0.2f;       // s, 0.15..0.25 (0 snaps): cross-fade when the state changes
};

// Everything a pose depends on besides the state.
struct PoseInput {
    float stateTime = 0.f;    // seconds since the state was entered
    float walkPhase = 0.f;    // radians; advances with the ground covered
    float swingScale = 1.f;   // 0.6..1.25: faster walking swings wider
};

// Sitting variant of Wait and Action. The game's ordinary states use Style 1
// (0 means the same); any other value stands too.
constexpr int kSittingStyle = 2;

// Style picks a variant: kSittingStyle sits (Wait, Action), others stand.
FigurePose EvaluatePose(AnimState state, int style, const PoseInput& in, const PoseSettings& s);
// w = 0 gives a, 1 gives b.
FigurePose BlendPoses(const FigurePose& a, const FigurePose& b, float w);

}  // namespace engine
