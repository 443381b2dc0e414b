// artview: looks at the hospital's 3D models the way the player will. Loads a
// scene (or templates on a plain stage), renders it offscreen through the
// game's 45°/45° orthographic camera and saves PNG screenshots; optionally
// marks the walkable floor and checks that named points can be walked to.
//
//   artview --scene HospitalPreview --shot /tmp/a.png@-15,-95,8 --shot /tmp/b.png@0,-100,12
//   artview --template Model/Staff/staff_01 --shot /tmp/doc.png@0,0,2
//   artview --scene HospitalPreview --check   (prints unreachable points)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GLPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// One picture to take: the file and the floor point (fx, 0, fz) to centre on. The size becomes the
// camera's orthographic size and stays 8 when the option gives fewer than three numbers.
struct Shot {
    std::string file;
    float fx = 0, fz = 0, size = 8;
};

struct Place {
    std::string path;
    Vector3 pos{0.f};
    float yaw = 0;
};

// Splits a comma list into floats. A piece that is no number counts as 0, so "1,,3" gives 1, 0, 3,
// while a trailing comma adds nothing and an empty string gives an empty list. Callers check the
// count before they index.
std::vector<float> Numbers(const std::string& s) {
    std::vector<float> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = s.find(',', i);
        if (j == std::string::npos) j = s.size();
        out.push_back(std::strtof(s.substr(i, j - i).c_str(), nullptr));
        i = j + 1;
    }
    return out;
}

void Usage() {
    std::fputs(
        "usage: artview [--scene NAME | --template PATH] [--place PATH@x,y,z[,yaw]]...\n"
        "               [--shot FILE@focusX,focusZ,orthoSize]... [--out FILE]\n"
        "               [--camheight H] [--yaw DEG] [--pitch DEG] [--size WxH] [--frames N]\n"
        "               [--nav] [--check [--from x,y,z]]\n"
        "Templates are placed on the stage Art/Stage (tests/assets/Art). The camera of a shot\n"
        "looks at (focusX, 0, focusZ) from height H (default 20) like the game camera.\n",
        stderr);
}

// Puts the camera where the game's camera would be to have `focus` at the screen centre.
void AimCamera(Camera* cam, float fx, float fz, float size, float height, float pitch, float yaw) {
    Transform* t = cam->transform();
    t->SetEulerAngles(Vector3(pitch, yaw, 0.f));
    Vector3 fwd = t->forward();
    // Steps back from the focus along the view line until the camera is `height` above the floor.
    // At pitch 45 and height 20, fwd.y is about -0.707, so the distance is about 28.3. The 0.05
    // floor keeps a nearly level view from dividing by zero; at height 20 it caps the distance at
    // 400.
    float dist = height / std::max(0.05f, -fwd.y);
    t->SetPosition(Vector3(fx, 0.f, fz) - fwd * dist);
    cam->orthographic = true;
    cam->orthographicSize = size;
}

// Lists a node before its children, depth first. Inactive objects are not filtered out here;
// CheckPoints does that itself.
void Collect(Transform* t, std::vector<Transform*>& out) {
    out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}

std::vector<Transform*> AllNodes() {
    std::vector<Transform*> out;
    if (Scene* s = SceneManager::GetActiveScene())
        for (GameObject* go : s->GetRootGameObjects()) Collect(go->transform(), out);
    return out;
}

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The points figures are sent to: they must lie on the walkable floor and be reachable from the entrance.
bool IsWalkPoint(const std::string& n) {
    // These are prefixes, so numbered names such as QueuePos3 match as well. Any object whose name
    // merely begins with "Wait" or "Stroll" is also checked, which matters when naming scenery.
    for (const char* p : {"PatientPos", "QueuePos", "StaffPos", "NursePos", "BedPatientPos", "BedNursePos", "RestPos",
                          "TrainPos", "Wait", "Stroll", "Investor", "Spawn0", "FocusPos", "MoneyPos"})
        if (StartsWith(n, p)) return true;
    return false;
}

// Asks for a path from `from` to each active walk point and measures how far from the point it
// ends. Returns the number of points that failed, which main turns into the exit code.
int CheckPoints(Vector3 from) {
    NavMesh::Build();
    int bad = 0, total = 0;
    for (Transform* t : AllNodes()) {
        const std::string& n = t->gameObject()->name();
        if (!IsWalkPoint(n) || !t->gameObject()->activeInHierarchy()) continue;
        ++total;
        Vector3 p = t->position();
        NavMeshPath path;
        bool ok = NavMesh::CalculatePath(from, p, path);
        // Stays this large when there is no path, so such a point fails both the strict and the
        // loose limit.
        float miss = 1e9f;
        if (ok && !path.corners.empty()) {
            Vector3 e = path.corners.back();
            // Only the horizontal gap counts, so a marker floating above the floor can still pass.
            // An end 0.1 off in both x and z misses by 0.141 and is just inside the 0.15 limit.
            miss = std::sqrt((e.x - p.x) * (e.x - p.x) + (e.z - p.z) * (e.z - p.z));
        }
        bool reach = ok && path.status == NavMeshPathStatus::PathComplete && miss < 0.15f;
        // coins drop where nobody needs to walk: only report them when far off the floor
        if (StartsWith(n, "MoneyPos") || StartsWith(n, "FocusPos")) reach = ok && miss < 1.5f;
        if (!reach) {
            ++bad;
            std::string parent = t->parent() ? t->parent()->gameObject()->name() : "";
            // Point names repeat from room to room, so up to two ancestors are printed in front to
            // tell them apart.
            if (t->parent() && t->parent()->parent()) parent = t->parent()->parent()->gameObject()->name() + "/" + parent;
            std::printf("UNREACHABLE %-40s (%.2f, %.2f, %.2f) miss %.2f\n", (parent + "/" + n).c_str(), p.x, p.y,
                        p.z, miss);
        }
    }
    std::printf("%d of %d walk points reachable from (%.1f, %.1f, %.1f); nav polygons %d\n", total - bad, total,
                from.x, from.y, from.z, NavMesh::polygonCount());
    return bad;
}

// Small green tiles on every walkable cell: shows where figures can go.
void MarkWalkable() {
    // Built afresh, so templates placed on the stage are part of the walkable floor.
    NavMesh::Build();
    Vector3 lo, hi;
    NavMesh::GetBounds(lo, hi);
    auto mat = MeshRenderer::MaterialFromField(nlohmann::json{{"shader", "Unlit"}, {"color", {0.1, 0.9, 0.2, 1}}},
                                               "navmarks");
    GameObject* root = GameObject::Create("NavMarks");
    int n = 0;
    // Rounding down starts the grid on a whole number at or before the edge: a lower bound of -3.2
    // gives -4, -3.5, -3 and so on.
    for (float x = std::floor(lo.x); x <= hi.x; x += 0.5f)
        for (float z = std::floor(lo.z); z <= hi.z; z += 0.5f) {
            NavMeshHit hit;
            // Samples from the top of the bounds with a radius a little over their full height, so
            // a floor at any level below can be found.
            if (!NavMesh::SamplePosition(Vector3(x, hi.y, z), hit, 0.05f + (hi.y - lo.y))) continue;
            // The nearest floor may lie to the side. Without this test, samples beyond an edge
            // would be drawn along it and make the floor look larger than it is.
            if (std::fabs(hit.position.x - x) > 0.01f || std::fabs(hit.position.z - z) > 0.01f) continue;
            GameObject* g = GameObject::Create("m", root->transform());
            // Raised slightly so the tile does not sink into the floor's surface.
            g->transform()->SetPosition(hit.position + Vector3(0, 0.04f, 0));
            g->transform()->SetLocalScale(Vector3(0.12f, 0.02f, 0.12f));
            g->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
            g->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
            ++n;
        }
    std::printf("marked %d walkable cells\n", n);
}

}  // namespace

int main(int argc, char** argv) {
    std::string scene = "HospitalPreview", templ, out;
    std::vector<Shot> shots;
    std::vector<Place> places;
    float camHeight = 20.f, yaw = 45.f, pitch = 45.f;
    int width = 1280, height = 720, frames = 10;
    bool nav = false, check = false;
    Vector3 from(-13.f, 0.f, -80.f);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the value after an option. It moves the loop's own index on, so the value is not
        // read as an option in its turn; a missing value ends the program with code 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--scene") scene = next();
        else if (a == "--template") templ = next();
        else if (a == "--out") out = next();
        else if (a == "--camheight") camHeight = std::strtof(next().c_str(), nullptr);
        else if (a == "--yaw") yaw = std::strtof(next().c_str(), nullptr);
        else if (a == "--pitch") pitch = std::strtof(next().c_str(), nullptr);
        else if (a == "--frames") frames = std::atoi(next().c_str());
        else if (a == "--nav") nav = true;
        else if (a == "--check") check = true;
        else if (a == "--from") {
            auto v = Numbers(next());
            // Any other count of numbers leaves the default starting point in place.
            if (v.size() == 3) from = Vector3(v[0], v[1], v[2]);
        } else if (a == "--size") {
            std::string v = next();
            // "800x600" sets both; "800" alone changes the width and leaves the height at 720.
            std::sscanf(v.c_str(), "%dx%d", &width, &height);
        } else if (a == "--shot" || a == "--place") {
            std::string v = next();
            // The last @ separates the numbers, so a file name may contain one itself. With no @
            // at all, the whole value is the name and the defaults apply.
            size_t at = v.rfind('@');
            auto nums = at == std::string::npos ? std::vector<float>{} : Numbers(v.substr(at + 1));
            std::string head = v.substr(0, at);
            if (a == "--shot") {
                Shot s;
                s.file = head;
                // For /tmp/a.png@-15,-95,8 this gives fx = -15 and fz = -95, and the next line
                // sets the size to 8.
                if (nums.size() >= 2) s.fx = nums[0], s.fz = nums[1];
                if (nums.size() >= 3) s.size = nums[2];
                shots.push_back(s);
            } else {
                Place p;
                p.path = head;
                if (nums.size() >= 3) p.pos = Vector3(nums[0], nums[1], nums[2]);
                if (nums.size() >= 4) p.yaw = nums[3];
                places.push_back(p);
            }
        } else {
            Usage();
            // --help arrives here like any unknown option; only the exit code differs.
            return a == "--help" ? 0 : 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    AppOptions o;
    // A fixed seed and step make repeated runs advance alike, so their pictures can be compared.
    o.hasSeed = true;
    o.seed = 7;
    o.fixedDt = 1.0 / 30.0;
    o.dataDir = "/tmp/artview-data";
    Application app(o);
    GLPlatformSettings gs;
    gs.width = width;
    gs.height = height;
    gs.title = "artview";
    auto platform = std::make_unique<GLPlatform>(gs);
    // Kept because ownership moves to the application, while SaveScreenshot is needed later. It is
    // valid only as long as `app` holds the platform.
    GLPlatform* gl = platform.get();
    if (!app.Init(std::move(platform))) {
        std::fprintf(stderr, "artview: no GL context\n");
        return 1;
    }
    // the game's assets first, then the art test assets (stages, line-ups)
    Resources::SetRoots({HR_ASSET_DIR, HR_TEST_ASSET_DIR, HR_GENERATED_ASSET_DIR});

    if (templ.empty()) {
        if (!SceneManager::LoadScene(scene)) return 1;
    } else {
        // The stage goes in first and the model last, with everything from --place between them.
        places.insert(places.begin(), Place{"Art/Stage", Vector3(0.f), 0.f});
        places.push_back(Place{templ, Vector3(0.f), 0.f});
    }
    for (auto& p : places) {
        auto t = Resources::Load<Template>(p.path);
        if (!t) {
            std::fprintf(stderr, "artview: template %s not found\n", p.path.c_str());
            return 1;
        }
        Instantiate(t, p.pos, math::Euler(Vector3(0.f, p.yaw, 0.f)));
    }
    // Gives the new objects one frame before their positions are read for the check.
    app.RunFrame(1.0 / 30.0);
    int bad = 0;
    if (check) bad = CheckPoints(from);
    // Comes after the check, and before the frames below so that the tiles are in the pictures.
    if (nav) MarkWalkable();
    for (int i = 0; i < frames; ++i) app.RunFrame(1.0 / 30.0);

    Camera* cam = Camera::main();
    if (!cam && (!shots.empty() || !out.empty())) {
        std::fprintf(stderr, "artview: the scene has no camera\n");
        return 1;
    }
    // Taken through the camera as the scene set it, so it must come before the shots, which move
    // that camera.
    if (!out.empty()) {
        app.RunFrame(1.0 / 30.0);
        if (!gl->SaveScreenshot(out)) return 1;
        std::printf("saved %s\n", out.c_str());
    }
    for (auto& s : shots) {
        AimCamera(cam, s.fx, s.fz, s.size, camHeight, pitch, yaw);
        // The new view has to be drawn before it can be saved; without this frame the picture
        // would show the previous one.
        app.RunFrame(1.0 / 30.0);
        if (!gl->SaveScreenshot(s.file)) return 1;
        std::printf("saved %s\n", s.file.c_str());
    }
    // _Exit does not flush stdio, so without this the printed report could be lost when the output
    // goes to a pipe or file.
    std::fflush(stdout);
    // leave without tearing the world down: the process ends here anyway
    std::_Exit(bad ? 3 : 0);
}
