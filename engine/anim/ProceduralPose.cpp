// The pose functions of the five figure states and the cross-fade.
#include "engine/anim/ProceduralPose.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

using P = FigurePart;

void Breathe(FigurePose& f, float t, const PoseSettings& s, float scale = 1.f) {
    float b = std::sin(kTwoPi * s.breathFrequency * t) * s.breathAmount * scale;
    for (P p : {P::Body, P::Head, P::ArmL, P::ArmR}) f[p].offset.y += b;
    // the arms drift out a little with each breath
    f[P::ArmL].euler.z -= b * 120.f;
    f[P::ArmR].euler.z += b * 120.f;
}

void Sit(FigurePose& f, const PoseSettings& s) {
    f[P::LegL].euler.x = -s.sitLegLift;
    f[P::LegR].euler.x = -s.sitLegLift;
    f.offset.y -= s.sitDrop;
}

FigurePose Walk(const PoseInput& in, const PoseSettings& s) {
    FigurePose f;
    float sw = std::sin(in.walkPhase) * in.swingScale;
    // left leg forward while the right arm is forward, and the other way round
    f[P::LegL].euler.x = -s.walkLegSwing * sw;
    f[P::LegR].euler.x = s.walkLegSwing * sw;
    f[P::ArmL].euler.x = s.walkArmSwing * sw;
    f[P::ArmR].euler.x = -s.walkArmSwing * sw;
    f[P::Body].euler.x = s.walkLean;
    f[P::Body].euler.y = 4.f * sw;  // shoulders turn with the arms
    f[P::Head].euler.y = -2.f * sw;
    f.offset.y = s.walkBob * std::fabs(std::cos(in.walkPhase));
    return f;
}

FigurePose Wait(int style, const PoseInput& in, const PoseSettings& s) {
    FigurePose f;
    Breathe(f, in.stateTime, s);
    // now and then a slow look around
    f[P::Head].euler.y = 10.f * std::sin(kTwoPi * 0.08f * in.stateTime);
    if (style == kSittingStyle) {
        Sit(f, s);
        f[P::ArmL].euler.x -= 25.f;  // hands on the lap
        f[P::ArmR].euler.x -= 25.f;
    }
    return f;
}

FigurePose Action(int style, const PoseInput& in, const PoseSettings& s) {
    FigurePose f;
    float w = kTwoPi * s.workFrequency * in.stateTime;
    // both hands busy in front of the body, out of step with each other
    f[P::ArmL].euler.x = -s.workArmLift - s.workArmSwing * std::sin(w);
    f[P::ArmR].euler.x = -s.workArmLift - s.workArmSwing * std::sin(w + 2.2f);
    f[P::ArmL].euler.z = 10.f;  // hands towards the middle
    f[P::ArmR].euler.z = -10.f;
    f[P::Body].euler.x = 6.f;
    f[P::Head].euler.x = 12.f + 4.f * std::sin(w * 0.25f);  // eyes on the work
    Breathe(f, in.stateTime, s, 0.5f);
    if (style == kSittingStyle) Sit(f, s);
    return f;
}

FigurePose Cure(const PoseInput& in, const PoseSettings& s) {
    FigurePose f;
    float t = in.stateTime;
    float wave = 12.f * std::sin(kTwoPi * s.cheerFrequency * 2.f * t);
    f[P::ArmL].euler.z = -s.cheerArmLift + wave;
    f[P::ArmR].euler.z = s.cheerArmLift - wave;
    f[P::Head].euler.x = -12.f;  // face up
    float hop = std::fabs(std::sin(3.14159265f * s.cheerFrequency * t));
    f.offset.y = s.cheerJump * hop;
    // knees give a little on landing
    f[P::LegL].euler.x = -8.f * (1.f - hop);
    f[P::LegR].euler.x = -8.f * (1.f - hop);
    return f;
}

FigurePose Tang(const PoseInput& in, const PoseSettings& s) {
    FigurePose f;
    f.euler.x = s.lieTilt;
    f.offset = s.lieOffset - Vector3(0.f, s.liePivotHeight, 0.f);
    Breathe(f, in.stateTime, s, 0.6f);
    return f;
}

}  // namespace

const char* AnimStateName(AnimState s) {
    switch (s) {
        case AnimState::None: return "None";
        case AnimState::Move: return "Move";
        case AnimState::Wait: return "Wait";
        case AnimState::Action: return "Action";
        case AnimState::Cure: return "Cure";
        case AnimState::Tang: return "Tang";
    }
    return "?";
}

FigurePose EvaluatePose(AnimState state, int style, const PoseInput& in, const PoseSettings& s) {
    switch (state) {
        case AnimState::Move: return Walk(in, s);
        case AnimState::Wait: return Wait(style, in, s);
        case AnimState::Action: return Action(style, in, s);
        case AnimState::Cure: return Cure(in, s);
        case AnimState::Tang: return Tang(in, s);
        case AnimState::None: break;
    }
    return {};
}

FigurePose BlendPoses(const FigurePose& a, const FigurePose& b, float w) {
    FigurePose o;
    for (size_t i = 0; i < o.parts.size(); ++i) {
        o.parts[i].euler = math::Lerp(a.parts[i].euler, b.parts[i].euler, w);
        o.parts[i].offset = math::Lerp(a.parts[i].offset, b.parts[i].offset, w);
    }
    o.euler = math::Lerp(a.euler, b.euler, w);
    o.offset = math::Lerp(a.offset, b.offset, w);
    return o;
}

}  // namespace engine
