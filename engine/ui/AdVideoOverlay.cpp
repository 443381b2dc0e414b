// The advert overlay: built from plain colour quads and labels (no pictures to
// load, so it always shows), animated from Update, closed by its countdown.
#include "engine/ui/AdVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdsService.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIColorQuad.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace engine {
namespace {

// Plays a short advert made of colour quads and labels, driven by one clock. Install gives
// AdsService a presenter that calls Open; Open creates the object, Build lays out the poster and
// keeps references to the moving parts, and Update adds the frame time to elapsed_, from which
// Animate works out the poses. The countdown's end, the close button, a newer Open and OnDestroy
// all end in Close, where closed_ lets only the first of them through, so the finished callback
// runs at most once.
constexpr float kTwoPi = 6.2831853f;

// The poster's palette.
constexpr Color kDim{0.03f, 0.05f, 0.09f, 0.9f};
constexpr Color kCream{1.f, 0.97f, 0.9f};
constexpr Color kSky{0.62f, 0.84f, 0.97f};
constexpr Color kHorizon{0.76f, 0.9f, 0.98f};
constexpr Color kSunRays{1.f, 0.78f, 0.3f};
constexpr Color kSunCore{1.f, 0.9f, 0.5f};
constexpr Color kCloud{1.f, 1.f, 1.f, 0.95f};
constexpr Color kGrass{0.55f, 0.8f, 0.45f};
constexpr Color kPath{0.66f, 0.87f, 0.56f};
constexpr Color kWall{0.97f, 0.97f, 0.99f};
constexpr Color kWallShade{0.85f, 0.88f, 0.93f};
constexpr Color kRoof{0.33f, 0.52f, 0.8f};
constexpr Color kGlass{0.58f, 0.78f, 0.95f};
constexpr Color kDoor{0.36f, 0.5f, 0.72f};
constexpr Color kRed{0.9f, 0.22f, 0.27f};
constexpr Color kCoat{0.98f, 0.98f, 1.f};
constexpr Color kCoatShade{0.86f, 0.9f, 0.95f};
constexpr Color kMint{0.45f, 0.78f, 0.72f};
constexpr Color kTrousers{0.3f, 0.36f, 0.52f};
constexpr Color kSkin{0.99f, 0.84f, 0.7f};
constexpr Color kHair{0.42f, 0.27f, 0.18f};
constexpr Color kInk{0.16f, 0.16f, 0.22f};
constexpr Color kCheek{1.f, 0.62f, 0.64f};
constexpr Color kMouth{0.72f, 0.28f, 0.3f};
constexpr Color kSparkle{1.f, 0.5f, 0.6f};
constexpr Color kGold{1.f, 0.78f, 0.25f};
constexpr Color kBadge{0.12f, 0.14f, 0.2f};
constexpr Color kHeadline{0.12f, 0.28f, 0.52f};
constexpr Color kTrack{0.22f, 0.26f, 0.34f};
constexpr Color kHint{0.86f, 0.9f, 0.96f};

// Where the moving parts rest (poster units).
constexpr float kNurseY = -100.f;
constexpr float kCloudSpan = 580.f;  // clouds drift across this width and wrap
// Build places the clouds here and Animate starts its drift from the same values, so the first
// frame does not jump.
constexpr float kCloudAX = -60.f, kCloudBX = 210.f;
constexpr Vector2 kSparkleFrom{-44.f, 58.f};  // just above the waving hand
constexpr float kSparkleRise = 46.f;         // stays under the headline
// Also the divisor for the sparkles' phase offsets, so they stay evenly spaced when this changes.
constexpr int kSparkleCount = 3;
// Open-eye height; Animate goes back to it after a blink.
constexpr int kEyeHeight = 14;

// The other helpers build on this bare node. `pos` is local to the parent and `angle` is in
// degrees around z.
GameObject* Group(Transform* parent, const char* name, Vector2 pos, float angle = 0.f) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(LayerMask::UI);
    go->transform()->SetLocalPosition(Vector3(pos, 0.f));
    if (angle != 0.f) go->transform()->SetLocalEulerAngles(Vector3(0.f, 0.f, angle));
    return go;
}

// `pos` is where the pivot lands, so a Bottom quad stands on it and a Top quad hangs from it.
// Higher depths cover lower ones.
UIColorQuad* Quad(Transform* parent, const char* name, Vector2 pos, int w, int h, Color c, int depth,
                  UIPivot pivot = UIPivot::Center, float angle = 0.f) {
    auto* q = Group(parent, name, pos, angle)->AddComponent<UIColorQuad>();
    q->SetDimensions(w, h);
    q->SetPivot(pivot);
    q->SetColor(c);
    q->SetDepth(depth);
    return q;
}

UILabel* Label(Transform* parent, const char* name, Vector2 pos, const std::string& text, int size, Color c,
               int depth) {
    auto* l = Group(parent, name, pos)->AddComponent<UILabel>();
    l->SetOverflow(UILabel::Overflow::ResizeFreely);
    l->SetAlignment(UILabel::Alignment::Center);
    l->SetFontSize(size);
    l->SetColor(c);
    l->SetDepth(depth);
    l->SetText(text);
    return l;
}

// A small red cross (hospital sign, cap, badge) centred on `pos`.
Transform* Cross(Transform* parent, const char* name, Vector2 pos, int length, int thickness, int depth) {
    // Both bars hang under one node, so scaling the returned transform pulses the whole cross.
    GameObject* go = Group(parent, name, pos);
    Quad(go->transform(), "Up", {0.f, 0.f}, thickness, length, kRed, depth);
    Quad(go->transform(), "Across", {0.f, 0.f}, length, thickness, kRed, depth);
    return go->transform();
}

// A cloud of three overlapping puffs.
Transform* Cloud(Transform* parent, const char* name, Vector2 pos, float size, int depth) {
    GameObject* go = Group(parent, name, pos);
    // Sizes are whole units, so they are rounded: at size 0.7 the 76 by 22 base becomes 53 by 15.
    // The puff offsets stay fractional.
    auto s = [size](float v) { return (int)std::lround(v * size); };
    Quad(go->transform(), "Base", {0.f, 0.f}, s(76), s(22), kCloud, depth);
    Quad(go->transform(), "PuffL", {-14.f * size, 11.f * size}, s(36), s(26), kCloud, depth);
    Quad(go->transform(), "PuffR", {14.f * size, 9.f * size}, s(32), s(22), kCloud, depth);
    return go->transform();
}

std::string HintText(int seconds) {
    const std::string n = std::to_string(seconds);
    return n + " 秒后获得奖励     Reward in " + n + " s";
}

}  // namespace

void AdVideoOverlay::Install() {
    // The callback is moved along into the overlay, which then owns it until Close.
    AdsService::SetPresenter([](const std::string& placement, std::function<void(bool)> finished) {
        Open(placement, std::move(finished));
    });
}

// An empty presenter only affects later videos; an overlay already on screen plays on.
void AdVideoOverlay::Uninstall() { AdsService::SetPresenter({}); }

AdVideoOverlay* AdVideoOverlay::current() {
    AdVideoOverlay* o = current_.get();
    return o && !o->closed_ ? o : nullptr;
}

AdVideoOverlay* AdVideoOverlay::Open(const std::string& placement, std::function<void(bool)> finished) {
    if (!finished) Debug::LogWarning("ads: the advert overlay was opened without a finished callback; nobody hears the end");
    if (AdVideoOverlay* old = current()) {
        // the service plays one video at a time, so an old overlay is stale
        Debug::LogWarning("ads: an advert overlay was still open; it is cut short for the new one");
        // The old video's callback hears false here, before the new object exists.
        old->Close(false);
    }
    GameObject* go = GameObject::Create("AdVideoOverlay");
    go->SetLayer(LayerMask::UI);
    DontDestroyOnLoad(go);
    // the panel first, so the root takes it instead of adding one at depth 0
    auto* panel = go->AddComponent<UIPanel>();
    panel->SetDepth(kDepth);
    // Starts invisible, so nothing flashes up before the first Animate begins the fade.
    panel->SetAlpha(0.f);
    go->AddComponent<UIRoot>();
    auto* overlay = go->AddComponent<AdVideoOverlay>();
    overlay->placement_ = placement;
    overlay->finished_ = std::move(finished);
    overlay->Build();
    // Set after Build, so current() does not hand out a half-built overlay.
    current_ = overlay;
    Debug::Log("ads: playing the advert for '" + placement + "' on screen");
    return overlay;
}

UIPanel* AdVideoOverlay::panel() const { return GetComponent<UIPanel>(); }

UILabel* AdVideoOverlay::countdownLabel() const { return countdown_.get(); }

UIButton* AdVideoOverlay::closeButton() const { return closeButton_.get(); }

int AdVideoOverlay::secondsShown() const {
    // Rounds up, so a started second still counts. The small bias absorbs float error: at 0.99999
    // s, 4.00001 s remain, which would show 5 but shows 4. The lower bound keeps the last frame at
    // 1 instead of 0.
    return std::max(1, (int)std::ceil(kSeconds - elapsed_ - 1e-4f));
}

// Runs once, from Open. Depths go from back to front: scenery 1 to 6, hospital 7 to 9, nurse 11 to
// 17, sparkles 19, then texts and badges, with the close button on top at 30 and 31.
void AdVideoOverlay::Build() {
    Transform* root = transform();

    // Full screen: darkens the game and takes every tap, so nothing under it reacts.
    auto* dim = Quad(root, "Dim", {0.f, 0.f}, 2, 2, kDim, 0);
    // The 2 by 2 size is only a start; anchoring to the screen with zero offsets stretches the
    // quad to its edges.
    dim->SetAnchor(UIAnchorPoint::Kind::Screen, 0.f, 0.f, 0.f, 0.f);
    UIHitBox::Ensure(dim->gameObject());

    // Raised by 36 to leave room below: the edge ends at 36 - 196 = -160, and the progress track
    // starts at -172.
    Transform* poster = Group(root, "Poster", {0.f, 36.f})->transform();
    // 12 units larger than the sky each way, which leaves a 6-unit cream border.
    Quad(poster, "Edge", {0.f, 0.f}, 652, 392, kCream, 1);
    Quad(poster, "Sky", {0.f, 0.f}, 640, 380, kSky, 2);
    Quad(poster, "Horizon", {0.f, -94.f}, 640, 120, kHorizon, 3, UIPivot::Bottom);

    // Squares turned 45 degrees apart form eight-pointed stars. They share this node, so Animate
    // turns the sun with one rotation.
    sun_ = Group(poster, "Sun", {-235.f, 100.f})->transform();
    Quad(sun_.get(), "Rays", {0.f, 0.f}, 66, 66, kSunRays, 4);
    Quad(sun_.get(), "Rays45", {0.f, 0.f}, 66, 66, kSunRays, 4, UIPivot::Center, 45.f);
    Quad(sun_.get(), "Core", {0.f, 0.f}, 48, 48, kSunCore, 5, UIPivot::Center, 22.5f);
    Quad(sun_.get(), "Core45", {0.f, 0.f}, 48, 48, kSunCore, 5, UIPivot::Center, 67.5f);
    cloudA_ = Cloud(poster, "CloudA", {kCloudAX, 86.f}, 1.f, 5);
    cloudB_ = Cloud(poster, "CloudB", {kCloudBX, 104.f}, 0.7f, 5);

    // Stands on the sky's lower edge at -190 and ends at -190 + 96 = -94, the ground line that the
    // horizon, path and hospital also use.
    Quad(poster, "Grass", {0.f, -190.f}, 640, 96, kGrass, 6, UIPivot::Bottom);
    Quad(poster, "Path", {0.f, -94.f}, 640, 10, kPath, 6, UIPivot::Top);

    // the hospital, right of the middle
    Transform* hospital = Group(poster, "Hospital", {150.f, -94.f})->transform();
    Quad(hospital, "Wall", {0.f, 0.f}, 200, 150, kWall, 7, UIPivot::Bottom);
    Quad(hospital, "Footing", {0.f, 0.f}, 200, 8, kWallShade, 8, UIPivot::Bottom);
    // Sits at 150, the wall's height; change both together.
    Quad(hospital, "Roof", {0.f, 150.f}, 214, 16, kRoof, 8, UIPivot::Bottom);
    for (Vector2 at : {Vector2(-62.f, 104.f), Vector2(62.f, 104.f), Vector2(-62.f, 54.f), Vector2(62.f, 54.f)})
        Quad(hospital, "Window", at, 34, 28, kGlass, 8);
    Quad(hospital, "Door", {0.f, 8.f}, 44, 58, kDoor, 8, UIPivot::Bottom);
    Quad(hospital, "DoorGlass", {0.f, 48.f}, 32, 18, kGlass, 9);
    cross_ = Cross(hospital, "Sign", {0.f, 112.f}, 46, 16, 9);

    // the nurse, left of the middle, waving
    nurse_ = Group(poster, "Nurse", {-120.f, kNurseY})->transform();
    Transform* n = nurse_.get();
    // The legs reach up to 18 and the coat starts at 16 one depth higher, so the joint is covered.
    Quad(n, "LegL", {-18.f, 0.f}, 18, 18, kTrousers, 11, UIPivot::Bottom);
    Quad(n, "LegR", {18.f, 0.f}, 18, 18, kTrousers, 11, UIPivot::Bottom);
    Transform* armDown = Group(n, "ArmL", {-50.f, 102.f}, -8.f)->transform();
    Quad(armDown, "Sleeve", {0.f, 0.f}, 18, 56, kCoat, 11, UIPivot::Top);
    Quad(armDown, "Hand", {0.f, -56.f}, 18, 16, kSkin, 11, UIPivot::Top);
    // The node is the shoulder. Bottom pivots make the arm point up from it, so turning the node
    // swings sleeve and hand together.
    arm_ = Group(n, "ArmR", {48.f, 98.f})->transform();
    Quad(arm_.get(), "Sleeve", {0.f, 0.f}, 18, 56, kCoat, 11, UIPivot::Bottom);
    Quad(arm_.get(), "Hand", {0.f, 54.f}, 20, 18, kSkin, 11, UIPivot::Bottom);
    Quad(n, "Coat", {0.f, 16.f}, 92, 90, kCoat, 12, UIPivot::Bottom);
    Quad(n, "Hem", {0.f, 16.f}, 92, 6, kCoatShade, 13, UIPivot::Bottom);
    Quad(n, "Collar", {0.f, 106.f}, 44, 12, kMint, 13, UIPivot::Top);
    Cross(n, "Badge", {26.f, 78.f}, 14, 4, 14);
    Quad(n, "Head", {0.f, 104.f}, 84, 76, kSkin, 14, UIPivot::Bottom);
    Quad(n, "Hair", {0.f, 186.f}, 90, 24, kHair, 15, UIPivot::Top);
    Quad(n, "HairL", {-42.f, 180.f}, 12, 44, kHair, 15, UIPivot::Top);
    Quad(n, "HairR", {42.f, 180.f}, 12, 44, kHair, 15, UIPivot::Top);
    // Rests on top of the head, at 104 + 76 = 180; its cross sits half the cap's height above
    // that, at 191.
    Quad(n, "Cap", {0.f, 180.f}, 60, 22, kCoat, 16, UIPivot::Bottom);
    Cross(n, "CapCross", {0.f, 191.f}, 14, 4, 17);
    // The centre pivot makes a blink close towards the middle of the eye.
    eyeL_ = Quad(n, "EyeL", {-17.f, 146.f}, 10, kEyeHeight, kInk, 16);
    eyeR_ = Quad(n, "EyeR", {17.f, 146.f}, 10, kEyeHeight, kInk, 16);
    Quad(n, "CheekL", {-28.f, 128.f}, 14, 8, kCheek, 16);
    Quad(n, "CheekR", {28.f, 128.f}, 14, 8, kCheek, 16);
    Quad(n, "Mouth", {0.f, 122.f}, 22, 6, kMouth, 16);

    // All start stacked on one spot; the first Animate spreads them along their path.
    for (int i = 0; i < kSparkleCount; ++i)
        sparkles_.push_back(Quad(poster, "Sparkle", kSparkleFrom, 14, 14, kSparkle, 19, UIPivot::Center, 45.f));

    auto* headline = Label(poster, "Headline", {0.f, 156.f}, "勤洗手，保健康！", 40, kHeadline, 20);
    headline->SetEffect(UILabel::Effect::Outline, Color::white(), Vector2(2.f, 2.f));
    auto* subline = Label(poster, "Subline", {0.f, 118.f}, "Wash your hands, stay healthy!", 22, kHeadline, 20);
    subline->SetEffect(UILabel::Effect::Outline, Color::white(), Vector2(1.f, 1.f));

    Quad(poster, "AdTag", {-312.f, 182.f}, 84, 28, kGold, 22, UIPivot::TopLeft);
    // The tag's centre: -312 + 84 / 2 = -270 and 182 - 28 / 2 = 168.
    Label(poster, "AdTagText", {-270.f, 168.f}, "广告 AD", 18, Color(0.25f, 0.18f, 0.05f), 23);

    // countdown in an eight-pointed badge at the top right
    Transform* badge = Group(poster, "Countdown", {276.f, 146.f})->transform();
    Quad(badge, "Ring", {0.f, 0.f}, 62, 62, kGold, 22);
    Quad(badge, "Ring45", {0.f, 0.f}, 62, 62, kGold, 22, UIPivot::Center, 45.f);
    Quad(badge, "Face", {0.f, 0.f}, 50, 50, kBadge, 23);
    Quad(badge, "Face45", {0.f, 0.f}, 50, 50, kBadge, 23, UIPivot::Center, 45.f);
    // elapsed_ is still zero here, so this starts at the full count, using the same rounding as
    // Animate.
    countdown_ = Label(badge, "Seconds", {0.f, 0.f}, std::to_string(secondsShown()), 34, Color::white(), 24);

    Quad(root, "Track", {0.f, -178.f}, 640, 12, kTrack, 1);
    // The left pivot sits at -320, half the track's width, so the bar lies exactly over the track
    // and fills rightwards.
    bar_ = Quad(root, "Bar", {-320.f, -178.f}, 640, 12, kGold, 2, UIPivot::Left);
    // A quad starts out completely filled, so the bar has to be emptied first.
    bar_->SetFillAmount(0.f);
    hint_ = Label(root, "Hint", {0.f, -212.f}, HintText(secondsShown()), 22, kHint, 2);

    // the player may leave early: the video counts as cut short, no reward
    GameObject* close = Group(root, "BtnClose", {352.f, 210.f});
    auto* face = Quad(close->transform(), "Face", {0.f, 0.f}, 48, 48, kBadge, 30);
    Quad(face->transform(), "Up", {0.f, 0.f}, 6, 28, Color::white(), 31, UIPivot::Center, 45.f);
    Quad(face->transform(), "Across", {0.f, 0.f}, 28, 6, Color::white(), 31, UIPivot::Center, 45.f);
    // On the face itself, so the button tints that quad and takes its colour as the normal look;
    // the white X keeps its colour.
    auto* button = face->gameObject()->AddComponent<UIButton>();
    UIHitBox::Ensure(face->gameObject());
    // Capturing `this` relies on the button living under the overlay's own object. A repeated
    // click stops at closed_.
    button->onClick.push_back([this] { Close(false); });
    closeButton_ = button;
}

// Poses are computed from elapsed_ rather than added up frame by frame, so the frame rate does not
// change the motion. Parts that are gone are skipped.
void AdVideoOverlay::Animate() {
    const float t = elapsed_;
    if (UIPanel* p = panel()) p->SetAlpha(std::min(1.f, t / kFadeSeconds));
    if (Transform* s = sun_.get()) s->SetLocalEulerAngles(Vector3(0.f, 0.f, -20.f * t));
    auto drift = [t](Transform* cloud, float startX, float speed) {
        if (!cloud) return;
        Vector3 p = cloud->localPosition();
        // Measures the distance from the left end of the span, wraps it, and shifts it back. Cloud
        // B starts at 210 + 290 = 500, giving x = 210; at 580 it would re-enter at -290.
        p.x = -kCloudSpan * 0.5f + std::fmod(startX + kCloudSpan * 0.5f + speed * t, kCloudSpan);
        cloud->SetLocalPosition(p);
    };
    drift(cloudA_.get(), kCloudAX, 16.f);
    drift(cloudB_.get(), kCloudBX, 10.f);
    if (Transform* n = nurse_.get()) {
        Vector3 p = n->localPosition();
        p.y = kNurseY + 4.f * std::sin(t * kTwoPi * 0.9f);
        n->SetLocalPosition(p);
    }
    // Swings between -46 and -10 degrees, 1.4 times a second.
    if (Transform* a = arm_.get()) a->SetLocalEulerAngles(Vector3(0.f, 0.f, -28.f + 18.f * std::sin(t * kTwoPi * 1.4f)));
    // a quick blink every 2.2 s
    const int eye = std::fmod(t, 2.2f) > 2.08f ? 2 : kEyeHeight;
    for (UIWidget* e : {eyeL_.get(), eyeR_.get()})
        if (e) e->SetHeight(eye);
    if (Transform* c = cross_.get()) {
        // Runs from 0 to 1 once a second; squaring it below sharpens the pulse, and the scale
        // stays within 1 and 1.1.
        float beat = 0.5f + 0.5f * std::sin(t * kTwoPi);
        c->SetLocalScale(Vector3(1.f + 0.1f * beat * beat, 1.f + 0.1f * beat * beat, 1.f));
    }
    for (int i = 0; i < (int)sparkles_.size(); ++i) {
        UIWidget* s = sparkles_[i].get();
        if (!s) continue;
        // Each sparkle runs a third of a cycle apart from the next. At t = 1 the phases are 0.7,
        // 0.03 and 0.37.
        float phase = std::fmod(t * 0.7f + (float)i / kSparkleCount, 1.f);
        s->transform()->SetLocalPosition(Vector3(kSparkleFrom.x + 28.f * phase + 6.f * std::sin(phase * 6.f + (float)i),
                                                 kSparkleFrom.y + kSparkleRise * phase, 0.f));
        // Fully faded as the phase nears 1, which hides the jump back to the start.
        s->SetAlpha(1.f - phase);
    }
    // The last frame can overshoot the length; SetFillAmount clamps it to a full bar.
    if (UIColorQuad* b = bar_.get()) b->SetFillAmount(t / kSeconds);
    // Read once, so the badge and the hint show the same number.
    const int seconds = secondsShown();
    if (UILabel* l = countdown_.get()) l->SetText(std::to_string(seconds));
    if (UILabel* l = hint_.get()) l->SetText(HintText(seconds));
}

void AdVideoOverlay::Update() {
    if (closed_) return;
    elapsed_ += Time::deltaTime();
    // Before the end check, so the final pose and full bar are set even on the closing frame.
    Animate();
    if (elapsed_ >= kSeconds) Close(true);
}

void AdVideoOverlay::Close(bool watched) {
    // The first caller decides the result. Destroying the object leads to OnDestroy, which calls
    // back in here, so closed_ must be set before Destroy.
    if (closed_) return;
    closed_ = true;
    // Leaves the reference alone when it already points to another overlay.
    if (current_ == this) current_.reset();
    // When called from OnDestroy the object is already going, so it is not destroyed again.
    if (GameObject* go = gameObject(); go && !go->IsDestroying()) Destroy(go);
    Debug::Log(std::string("ads: the advert overlay closed") + (watched ? "; the video was watched" : " early"));
    // last: the callback may open the next overlay straight away
    auto finished = std::move(finished_);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. The local
    // copy stays valid even if the callback brings down this overlay.
    finished_ = nullptr;
    if (finished) finished(watched);
}

void AdVideoOverlay::OnDestroy() {
    // destroyed from outside (a teardown): the video counts as cut short
    Close(false);
}

}  // namespace engine
