// Surfaces of two objects in one plane and overlapping stripe and flicker as
// the camera moves: the finder on small cases, then the shipped hospital
// (every department built, and a new game with its locked plots) must have
// none in sight of the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/coplanar/CoplanarScan.h"
#include "tools/soak/SimHarness.h"

namespace {

using coplanar::DVec3;
using coplanar::Surface;

// An axis-aligned rectangle facing +Y at height y, as two triangles wound so
// that cross(b - a, c - a) points up.
void Rect(Surface& s, double x0, double z0, double x1, double z1, double y, bool facingUp = true) {
    const DVec3 a{x0, y, z0}, b{x0, y, z1}, c{x1, y, z1}, d{x1, y, z0};
    if (facingUp) s.corners.insert(s.corners.end(), {a, b, c, a, c, d});
    else s.corners.insert(s.corners.end(), {a, c, b, a, d, c});
}

Surface Floor(const std::string& name, double x0, double z0, double x1, double z1, double y = 0,
              const std::string& look = "") {
    Surface s;
    s.path = name;
    s.look = look;
    Rect(s, x0, z0, x1, z1, y);
    return s;
}

struct Case {
    const char* what;
    std::vector<Surface> surfaces;
    int pairs;         // found
    double area;       // m², summed (checked when pairs > 0)
};

TEST(CoplanarScan, FindsOnlyOverlapsInOnePlaneFacingTheSameWay) {
    Surface turned = Floor("b", 0.5, 0.5, 1.5, 1.5);
    turned.corners.clear();
    Rect(turned, 0.5, 0.5, 1.5, 1.5, 0, false);
    Surface self = Floor("a", 0, 0, 1, 1);
    Rect(self, 0.5, 0.5, 1.5, 1.5, 0);  // its own second layer: one object, not a pair
    const std::vector<Case> cases = {
        {"quarter overlap", {Floor("a", 0, 0, 1, 1), Floor("b", 0.5, 0.5, 1.5, 1.5)}, 1, 0.25},
        {"strip lying on a floor", {Floor("floor", 0, 0, 4, 4), Floor("strip", 1, 0, 1.1, 4)}, 1, 0.4},
        {"within the plane tolerance", {Floor("a", 0, 0, 1, 1), Floor("b", 0, 0, 1, 1, 5e-5)}, 1, 1.0},
        {"touching along an edge", {Floor("a", 0, 0, 1, 1), Floor("b", 1, 0, 2, 1)}, 0, 0},
        {"lifted 2 mm", {Floor("a", 0, 0, 1, 1), Floor("b", 0, 0, 1, 1, 0.002)}, 0, 0},
        {"same plane, apart", {Floor("a", 0, 0, 1, 1), Floor("b", 3, 3, 4, 4)}, 0, 0},
        {"facing the other way (culled)", {Floor("a", 0, 0, 1, 1), turned}, 0, 0},
        {"one object with itself", {self}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto pairs = coplanar::Scan(c.surfaces);
        ASSERT_EQ((int)pairs.size(), c.pairs) << c.what;
        if (c.pairs) {
            EXPECT_NEAR(pairs[0].area, c.area, 1e-6) << c.what;
        }
    }
}

TEST(CoplanarScan, TellsSeenFromCoveredAndAlike) {
    const DVec3 down{0, -1, 0};  // a camera looking straight down
    coplanar::Options o;
    o.views = {down};
    // two floors fighting, and a roof that covers all of one overlap
    std::vector<Surface> s = {Floor("a", 0, 0, 1, 1), Floor("b", 0, 0, 1, 1), Floor("roof", -1, -1, 2, 2, 3)};
    auto pairs = coplanar::Scan(s, o);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_FALSE(pairs[0].seen) << "under the roof";
    // a roof with a 5 cm slot over the overlap's edge: that strip shows
    s[2] = Floor("roof", -1, -1, 0.95, 2, 3);
    Surface& rest = s[2];
    Rect(rest, 1.0, -1, 2, 2, 3);
    pairs = coplanar::Scan(s, o);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_TRUE(pairs[0].seen) << "through the slot";
    // a walking figure over it is no cover: it moves on
    s[2].covers = false;
    s[2].corners.clear();
    Rect(s[2], -1, -1, 2, 2, 3);
    EXPECT_TRUE(coplanar::Scan(s, o)[0].seen);
    // seen from below the floors face away: culled, not a pair at all
    o.views = {{0, 1, 0}};
    EXPECT_TRUE(coplanar::Scan(s, o).empty());
    // one plain colour on both: no seam shows
    const auto alike = coplanar::Scan({Floor("a", 0, 0, 1, 1, 0, "Lit red"), Floor("b", 0, 0, 1, 1, 0, "Lit red")});
    ASSERT_EQ(alike.size(), 1u);
    EXPECT_TRUE(alike[0].alike);
    EXPECT_FALSE(coplanar::Scan({Floor("a", 0, 0, 1, 1, 0, "Lit red"), Floor("b", 0, 0, 1, 1, 0, "Lit blue")})[0].alike);
    EXPECT_FALSE(coplanar::Scan({Floor("a", 0, 0, 1, 1), Floor("b", 0, 0, 1, 1)})[0].alike)
        << "textured surfaces (no look) always show the seam";
}

// The pairs the player's camera would see fight, by path, for the message.
std::string FightsInSight() {
    std::vector<DVec3> views;
    const auto surfaces = coplanar::CollectScene(&views);
    coplanar::Options o;
    o.views = views;
    std::string out;
    int n = 0;
    for (const auto& p : coplanar::Scan(surfaces, o)) {
        if (p.alike || !p.seen) continue;
        if (++n <= 20) {
            char at[80];
            std::snprintf(at, sizeof at, " at (%.2f, %.2f, %.2f)", p.at[0], p.at[1], p.at[2]);
            out += "\n  " + surfaces[p.a].path + " | " + surfaces[p.b].path + at;
        }
    }
    if (n > 20) out += "\n  ... and " + std::to_string(n - 20) + " more";
    if (!out.empty() && views.empty()) out += "\n  (no orthographic camera found: every face counted)";
    return out;
}

TEST(ShippedHospital, NoCoplanarOverlapInSight) {
    sim_harness::Sim sim(1.0);
    ASSERT_TRUE(sim.Start()) << "the game did not boot";
    for (int i = 0; i < 60; ++i) sim.Frame();
    EXPECT_EQ(FightsInSight(), "") << "a new game (locked plots): overlapping surfaces in one plane; lift the "
                                      "thinner one 2-3 mm or shrink it out of the overlap in its generator";
    sim_harness::Sim::WriteFullHospitalSave();
    ASSERT_TRUE(sim.Start()) << "the game did not boot on the full hospital";
    for (int i = 0; i < 60; ++i) sim.Frame();
    EXPECT_EQ(FightsInSight(), "") << "the full hospital: overlapping surfaces in one plane; lift the thinner one "
                                      "2-3 mm or shrink it out of the overlap in its generator";
}

}  // namespace
