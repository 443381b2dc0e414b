// Run options, engine start-up and the frame loop.
#include "engine/app/Application.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/ads/AdsService.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Debug.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/null/NullPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AdVideoOverlay.h"
#include "engine/ui/UIToolkit.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Finite numbers only: "nan" and "inf" read as numbers but make no sense as a
// time or a speed (a --seconds nan run would never stop).
bool ParseDouble(const std::string& s, double& out) {
    // strtod stops at the first character it cannot use, so `*end == '\0'` means the whole text
    // was a number: "1.5" passes, "1.5x" does not. An empty string also leaves `end` on the
    // terminator, hence the separate empty test. errno is cleared first because the call sets it
    // on a range error but does not reset it on success. `out` is written even when the result is
    // false, so callers must look at the result first.
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

// A number past the 64-bit range is refused, not silently cut to the limit.
bool ParseInt(const std::string& s, long long& out) {
    // The base is fixed at 10, so "0x10" stops at the x and is refused. Past the range strtoll
    // returns the nearest limit and sets ERANGE, which is the only sign that the value is not the
    // one typed. As in ParseDouble, `out` holds something even on failure.
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && errno != ERANGE;
}

// "1280x720": whole pixels, each side within what a window can be.
bool ParseWindowSize(const std::string& s, int& w, int& h) {
    // Splits at the first 'x', a small letter. In "1280x720x2" the second half is "720x2", which
    // ParseInt refuses, as it does the empty half of "1280x". `w` and `h` are written only after
    // every test has passed, so a refused size leaves the caller's values as they were.
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    long long lw = 0, lh = 0;
    if (!ParseInt(s.substr(0, x), lw) || !ParseInt(s.substr(x + 1), lh)) return false;
    // The limits are tested on the 64-bit values, before the cast to int. Cast first, 4294968576
    // (2^32 + 1280) would typically wrap to 1280 and pass as a valid side.
    if (lw < AppOptions::kMinWindowSide || lh < AppOptions::kMinWindowSide || lw > AppOptions::kMaxWindowSide ||
        lh > AppOptions::kMaxWindowSide)
        return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// Set by SIGTERM, SIGINT or SIGHUP (a desktop logging out, Ctrl+C): the loop
// then ends the way closing the window does, so the last changes are saved.
volatile std::sig_atomic_t gStopSignal = 0;

// Does nothing but store the number, because very little else is allowed inside a signal handler.
// Signal numbers are above zero, so the stored value doubles as the "stop" flag that Run tests
// before each pass of its loop.
extern "C" void OnStopSignal(int sig) { gStopSignal = sig; }

// Catches the stop signals for the life of the frame loop; the handler runs
// once, so a second signal still ends a quit that hangs.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in: a value left by an earlier Run would end the new loop
        // at once, while clearing it afterwards could wipe out a signal that had just arrived.
        gStopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = OnStopSignal;
        // The reset applies to each signal separately: after one Ctrl+C, SIGINT has its default
        // action back, while a first SIGTERM still only sets the flag.
        sa.sa_flags = SA_RESETHAND;
        sigemptyset(&sa.sa_mask);
        for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &sa, &previous_[i]);
    }
    ~StopSignals() {
        // Puts back the actions that were in force before, so outside Run the process reacts to
        // these signals as it did earlier.
        for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    }
    // Not copyable, since the destructor of a copy would restore the saved actions a second time,
    // possibly while the first object is still in use.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    // Follows the list above, and `previous_` is sized from it, so a signal added to kSignals gets
    // its saved slot and both loops cover it with no other change.
    static constexpr size_t kCount = sizeof kSignals / sizeof kSignals[0];
    struct sigaction previous_[kCount];
};

}  // namespace

// The default data folder in the text is worked out from the environment at the time of the call,
// so the help shows the folder this user would really get.
std::string UsageText(const std::string& program) {
    std::ostringstream o;
    o << "Usage: " << program << " [options]\n"
      << "\n"
      << "  --help              show this text and exit\n"
      << "  --version           print the version and exit\n"
      << "  --headless          run without a window or sound (tests, benchmarks, bot)\n"
      << "  --window WxH        window size in pixels (default 1280x720; headless: the screen size)\n"
      << "  --fullscreen        full screen at the desktop's resolution\n"
      << "  --data-dir DIR      folder for the save and the log (default: " << Application::DefaultDataDir() << ")\n"
      << "  --assets-dir DIR    folder to load assets from instead of the built-in ones\n"
      << "  --seed N            seed the random numbers\n"
      << "  --fixed-dt S        advance the game clock S seconds every frame\n"
      << "  --speed N           run the game clock N times faster than real time\n"
      << "  --frames N          exit after N frames\n"
      << "  --seconds S         exit after S seconds of game time\n"
      << "  --screenshot FILE   save the last frame as PNG before exiting\n"
      << "  --screenshot-every S\n"
      << "                      also save FILE-<game second>.png every S seconds of game time\n"
      << "  --lang ch|en        interface language\n"
      << "  --ads always|never|instant\n"
      << "                      how the offline advert service answers\n"
      << "  --bot               let the autoplay player play\n"
      << "  --showcase          show the engine's drawing showcase instead of the game\n"
      << "  --profile FILE      write frame timings, draw calls, triangles and the GL\n"
      << "                      renderer's name to FILE\n"
      << "  --look-at X,Z       start with the camera over the floor point (X, Z)\n"
      << "  --open-view NAME[:N]\n"
      << "                      open the view NAME (with the number N) once the game is up\n"
      << "\n"
      << "In a window, F11 or Alt+Enter switches full screen. The window's size, place and\n"
      << "full-screen state are remembered for the next start (--window and --fullscreen\n"
      << "win for one run). A minimised window pauses the game; quitting saves first.\n";
    return o.str();
}

// Starts at 1 because args[0] is the program's name. Values go into `o` as they are met: a
// repeated option keeps its last value, and on Error the options before the bad one are already
// stored, so `o` should be used only when the result is Run. Help and Version return at once,
// leaving whatever follows them unchecked.
ParseResult ParseOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        std::string a = args[i];
        std::string value;
        bool hasInline = false;
        // "--seed=5" becomes the option "--seed" with the inline value "5". Only the first '='
        // splits, so a value may contain more of them, such as a file name.
        if (a.rfind("--", 0) == 0) {
            auto eq = a.find('=');
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                a = a.substr(0, eq);
                hasInline = true;
            }
        }
        // Fetches the option's value: the inline one if there was an '=', otherwise the following
        // argument, which it consumes by advancing `i`. That argument is taken whatever it looks
        // like, so "--look-at -20,-95" works although the value starts with a dash.
        auto next = [&](std::string& out) {
            if (hasInline) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        double d;
        long long n;
        if (a == "--help" || a == "-h") return ParseResult::Help;
        if (a == "--version") return ParseResult::Version;
        if (a == "--headless") o.headless = true;
        else if (a == "--bot") o.bot = true;
        else if (a == "--showcase") o.showcase = true;
        else if (a == "--fullscreen") o.fullscreen = o.windowGiven = true;
        else if (a == "--window") {
            if (!next(v)) return ParseResult::Error;
            o.windowGiven = true;
            if (!ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
                error = "--window needs a size WxH such as 1280x720, each side " +
                        std::to_string(AppOptions::kMinWindowSide) + " to " +
                        std::to_string(AppOptions::kMaxWindowSide) + ", not '" + v + "'";
                return ParseResult::Error;
            }
        } else if (a == "--data-dir") {
            if (!next(o.dataDir)) return ParseResult::Error;
        } else if (a == "--assets-dir") {
            if (!next(o.assetsDir)) return ParseResult::Error;
        } else if (a == "--screenshot-every") {
            if (!next(v)) return ParseResult::Error;
            // Zero must be refused here: Run moves the next picture's time on by repeatedly adding
            // this interval until it passes the game clock, and adding 0 would never get there.
            if (!ParseDouble(v, d) || d <= 0) {
                error = "--screenshot-every needs seconds > 0, not '" + v + "'";
                return ParseResult::Error;
            }
            o.screenshotEvery = d;
        } else if (a == "--screenshot") {
            if (!next(o.screenshot)) return ParseResult::Error;
        } else if (a == "--profile") {
            if (!next(o.profileLog)) return ParseResult::Error;
        } else if (a == "--seed") {
            if (!next(v)) return ParseResult::Error;
            // The value is parsed as signed, which sets the upper limit of LLONG_MAX. Negative
            // numbers are refused because the cast to uint64_t would turn -1 into a huge seed.
            if (!ParseInt(v, n) || n < 0) {
                error = "--seed needs a whole number from 0 to " + std::to_string(LLONG_MAX) + ", not '" + v + "'";
                return ParseResult::Error;
            }
            o.hasSeed = true;
            o.seed = (uint64_t)n;
        } else if (a == "--fixed-dt") {
            if (!next(v)) return ParseResult::Error;
            // Zero is no valid step, as 0 in `fixedDt` already stands for measured frame times.
            if (!ParseDouble(v, d) || d <= 0 || d > 1) {
                error = "--fixed-dt needs seconds in (0, 1], not '" + v + "'";
                return ParseResult::Error;
            }
            o.fixedDt = d;
        } else if (a == "--speed") {
            if (!next(v)) return ParseResult::Error;
            if (!ParseDouble(v, d) || d <= 0 || d > 1000) {
                error = "--speed needs a factor in (0, 1000], not '" + v + "'";
                return ParseResult::Error;
            }
            o.speed = d;
        } else if (a == "--frames") {
            if (!next(v)) return ParseResult::Error;
            // The upper limit lies below INT_MAX (2147483647), so the cast to int keeps the value.
            // Negative input is refused because a negative `frames` means no limit; 0 is accepted
            // and makes Run skip its loop.
            if (!ParseInt(v, n) || n < 0 || n > 2000000000) {
                error = "--frames needs a whole number >= 0, not '" + v + "'";
                return ParseResult::Error;
            }
            o.frames = (int)n;
        } else if (a == "--seconds") {
            if (!next(v)) return ParseResult::Error;
            if (!ParseDouble(v, d) || d < 0) {
                error = "--seconds needs a finite number >= 0, not '" + v + "'";
                return ParseResult::Error;
            }
            o.seconds = d;
        } else if (a == "--lang") {
            if (!next(v)) return ParseResult::Error;
            if (v != "ch" && v != "en") {
                error = "--lang is ch or en, not '" + v + "'";
                return ParseResult::Error;
            }
            o.lang = v;
        } else if (a == "--ads") {
            if (!next(v)) return ParseResult::Error;
            if (v != "always" && v != "never" && v != "instant") {
                error = "--ads is always, never or instant, not '" + v + "'";
                return ParseResult::Error;
            }
            o.ads = v;
        } else if (a == "--open-view") {
            if (!next(v)) return ParseResult::Error;
            // Without a colon find gives npos and substr returns the whole text, so
            // "BuildInfoView" and "BuildInfoView:3" yield the same name. The lambda takes unsigned
            // char because isalnum is undefined for negative char values.
            const std::string name = v.substr(0, v.find(':'));
            const bool hasArg = v.find(':') != std::string::npos;
            const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
                return std::isalnum(c) != 0;
            });
            // The number is parsed only when there is a colon. "BuildInfoView:" fails, since
            // ParseInt refuses the empty text after it. The number must also fit an int, although
            // the option is stored as the unsplit text.
            if (!plain || (hasArg && (!ParseInt(v.substr(v.find(':') + 1), n) || n < INT_MIN || n > INT_MAX))) {
                error = "--open-view needs a view name and an optional number, such as BuildInfoView:3, not '" + v + "'";
                return ParseResult::Error;
            }
            o.openView = v;
        } else if (a == "--look-at") {
            if (!next(v)) return ParseResult::Error;
            float x = 0, z = 0;
            char tail = 0;
            // The extra %c catches anything after the second number: "-20,-95" converts 2 items,
            // "-20,-95m" converts 3 and is refused. %f also reads "nan" and "inf", hence the
            // finite tests.
            if (std::sscanf(v.c_str(), "%f,%f%c", &x, &z, &tail) != 2 || !std::isfinite(x) || !std::isfinite(z)) {
                error = "--look-at needs a floor point X,Z such as -20,-95, not '" + v + "'";
                return ParseResult::Error;
            }
            o.hasLookAt = true;
            o.lookAtX = x;
            o.lookAtZ = z;
        } else {
            // Quotes args[i] rather than `a`, which has lost its "=value" part by now, so the user
            // sees the argument as typed.
            error = "unknown option '" + args[i] + "'";
            return ParseResult::Error;
        }
    }
    return ParseResult::Run;
}

std::string Application::DefaultDataDir() {
    // A variable that is set but empty counts as not set, here and for HOME below. With neither
    // available the path becomes relative to the current folder.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "hospital-rounds").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local/share/hospital-rounds").string();
}

std::vector<std::string> Application::DefaultAssetRoots() {
    // An installed game: <prefix>/bin/hospital next to <prefix>/share/hospital-rounds/assets.
    // Looked up from the executable, not the build folder, so the install can be
    // moved and a removed build tree does not matter.
    std::error_code ec;
    // On Linux this link points to the running executable. The error_code overload reports a
    // failed read through `ec` instead of throwing, and the build's own folders are then used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // lexically_normal folds any ".." steps in the text of the path without touching the disk.
        // The result counts as an install only if it holds a Data folder, so running from a build
        // tree falls through to the two folders below.
        const fs::path installed = (exe.parent_path() / HR_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
        if (fs::is_directory(installed / "Data", ec)) return {installed.string()};
    }
    return {HR_ASSET_DIR, HR_GENERATED_ASSET_DIR};
}

Application::Application(AppOptions options) : options_(std::move(options)) { instance_ = this; }

Application::~Application() {
    Shutdown();
    // The last application constructed owns `instance_`. If an older one is destroyed after a
    // newer one was made, it must not clear the newer one's pointer or reset its data folder.
    if (instance_ == this) {
        instance_ = nullptr;
        PlayerPrefs::SetDataFolder("");
    }
}

// The order matters: the data folder must exist before the log file is opened in it, and the
// preference store must know its folder before the platform starts. On false the caller must not
// go on to Run, which uses `platform_` without a null test.
bool Application::Init(std::unique_ptr<Platform> platform) {
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    PlayerPrefs::SetDataFolder(dataDir_);
    std::error_code ec;
    // A folder that already exists is not an error here, so `ec` is set only when the folder
    // really cannot be made.
    fs::create_directories(dataDir_, ec);
    if (ec) {
        Debug::LogError("cannot create the data folder " + dataDir_ + ": " + ec.message());
        return false;
    }
    Debug::SetLogFile((fs::path(dataDir_) / "hospital.log").string());
    Debug::Log("Hospital Rounds " HR_VERSION " starting; data folder " + dataDir_);

    // engine component registrations (each module adds its own line here)
    InstallNavigation(hooks_);
    InstallAnimation(hooks_);
    InstallUIToolkit(hooks_);
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    AdsService::Boot(options_.ads);

    if (options_.hasSeed) Random::InitState(options_.seed);
    // With a fixed step a run repeats itself: the Unix clock then starts on a
    // whole second, so the game's whole-second timestamps (rest, training)
    // tick at the same game times in every run.
    if (options_.fixedDt > 0) {
        const double now =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        Time::Reset(std::floor(now));
    } else {
        Time::Reset();
    }
    // a fresh application starts with no tweens left over and default physics
    Tween::Reset();
    Physics::ResetSettings();
    Time::SetTimeScale(options_.speed);
    // Measured frames: the stored end times follow the wall clock, so a slow
    // frame, a stall or a suspended process does not push them back.
    Time::FollowWallClock(options_.fixedDt <= 0);

    // A given folder replaces the default roots rather than being searched along with them.
    if (!options_.assetsDir.empty()) Resources::SetRoots({options_.assetsDir});
    else Resources::SetRoots(DefaultAssetRoots());
    {
        std::string roots;
        for (const auto& r : Resources::roots()) roots += (roots.empty() ? "" : ", ") + r;
        Debug::Log("assets from " + roots);
    }

    if (!options_.profileLog.empty()) Profiler::StartRecording(options_.profileLog);

    platform_ = std::move(platform);
    // Opened only now, once the preference store can say where the window was.
    bool up = platform_ && platform_->Init(options_);
    // The fallback is for a windowed back end only. A null platform, or a headless one that
    // failed, goes straight to the error below. The failed back end is shut down before it is
    // replaced, and the requested window size becomes the size of the headless screen.
    if (!up && platform_ && !platform_->IsHeadless()) {
        Debug::LogWarning("the window could not open; running headless");
        platform_->Shutdown();
        platform_ = std::make_unique<NullPlatform>(options_.windowWidth, options_.windowHeight);
        up = platform_->Init(options_);
    }
    if (!up) {
        Debug::LogError("the display back end could not start");
        return false;
    }
    // Asks the platform and not `options_.headless`, because the fallback above may have made a
    // windowed start headless.
    Debug::Log(std::string(platform_->IsHeadless() ? "headless screen " : "window ") + std::to_string(Screen::width()) +
               "x" + std::to_string(Screen::height()));
    // a window plays adverts as a full-screen overlay; headless runs keep the service's timer
    if (!platform_->IsHeadless()) AdVideoOverlay::Install();
    return true;
}

void Application::RunFrame(double realDelta) {
    // Faster than real time, the frame is several steps of the simulation,
    // each no longer than the real frame step (see Time::StepsPerFrame): the
    // window is read before the first and drawn after the last. A quit or
    // the time limit ends the frame at the step that reached it, as at speed 1.
    const int steps = Time::StepsPerFrame();
    for (int step = 0; step < steps; ++step) {
        // Must come before everything else in the step: the tweens and physics below read
        // Time::deltaTime for this step. It is given the whole frame's time together with the
        // number of steps.
        Time::BeginStep(realDelta, steps);
        World& world = World::Get();

        Profiler::BeginPhase(FramePhase::Input);
        if (step == 0) platform_->PollEvents();
        Input::BeginFrame();

        Profiler::BeginPhase(FramePhase::UIInput);
        for (auto& h : hooks_.uiInput) h();

        Profiler::BeginPhase(FramePhase::SceneLoad);
        SceneManager::Update();

        Profiler::BeginPhase(FramePhase::Update);
        world.RunStartsAndUpdates();

        Profiler::BeginPhase(FramePhase::Routines);
        world.RunRoutines();
        AdsService::Update();

        Profiler::BeginPhase(FramePhase::Tweens);
        Tween::Update(Time::deltaTime());

        Profiler::BeginPhase(FramePhase::Physics);
        Physics::Step(Time::deltaTime());

        Profiler::BeginPhase(FramePhase::Navigation);
        for (auto& h : hooks_.navigation) h();

        Profiler::BeginPhase(FramePhase::Animation);
        for (auto& h : hooks_.animation) h();

        Profiler::BeginPhase(FramePhase::LateUpdate);
        world.RunLateUpdates();

        Profiler::BeginPhase(FramePhase::UILayout);
        for (auto& h : hooks_.uiLayout) h();

        // Decided after the step's work, so a Quit called during it is seen at once. With 4 steps
        // and a quit in the second, that step is drawn and the other two are dropped; the frame is
        // still rendered once.
        const bool last = step + 1 == steps || quit_ ||
                          (options_.seconds >= 0 && Time::timeAsDouble() >= options_.seconds);
        if (last) {
            Profiler::BeginPhase(FramePhase::Render);
            platform_->Render();
        }

        Profiler::BeginPhase(FramePhase::Destroy);
        // Comes after drawing and before the break, so the final step of a frame clears its
        // destroyed objects too.
        world.ProcessDestroyed();
        if (last) break;
    }
    Profiler::EndFrame();
}

void Application::SaveSeriesShot(double second) {
    // Puts the second between stem and extension: "out/run.png" at second 75 gives
    // "out/run-0075.png". The second is rounded to a whole number and padded to at least four
    // digits. A failed picture sets the exit status but does not stop the run.
    fs::path file(options_.screenshot);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "-%04d", (int)std::lround(second));
    const std::string name = (file.parent_path() / (file.stem().string() + stamp + file.extension().string())).string();
    if (!SaveShot(name)) exitCode_ = 1;
}

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    // Only a headless run with a fixed step goes as fast as it can. A headless run on measured
    // time is still held to the target rate.
    const bool unpaced = platform_->IsHeadless() && options_.fixedDt > 0;
    auto last = Clock::now();
    // A target rate of zero or less falls back to 60, about 16.7 ms a frame. This value also
    // serves as the first frame's length.
    double step = 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60);
    long frames = 0;
    // The first picture of the series is due after one full interval, not at time 0.
    double nextShot = options_.screenshotEvery;
    bool suspended = false;
    StopSignals stopSignals;
    // --frames 0: start up, run no frame
    while (options_.frames != 0 && !quit_ && !platform_->QuitRequested() && !gStopSignal) {
        // Minimised or hidden: no frames, no sound, until the window is back.
        // The stored end times follow the wall clock and so keep running.
        if (platform_->IsSuspended()) {
            // Runs once on entering the pause, not on every pass of the waiting loop. Saving here
            // keeps the latest preferences even if the process is ended while hidden.
            if (!suspended) {
                suspended = true;
                Audio::backend().SuspendAll();
                PlayerPrefs::Save();
                Debug::Log("window hidden: game paused");
            }
            // RunFrame, which normally polls events, is not called during the pause, so polling
            // must happen here for the window's return or a quit to be noticed. Moving `last`
            // along keeps the paused time out of the next measured frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            platform_->PollEvents();
            last = Clock::now();
            continue;
        }
        if (suspended) {
            suspended = false;
            Audio::backend().ResumeAll();
            Debug::Log("window back: game resumed");
        }
        double real;
        auto frameStart = Clock::now();
        // The first frame has no predecessor to measure from, so it takes the nominal step.
        if (options_.fixedDt > 0) real = options_.fixedDt;
        else real = frames == 0 ? step : std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;

        RunFrame(real);
        ++frames;
        if (options_.screenshotEvery > 0 && !options_.screenshot.empty() && Time::timeAsDouble() >= nextShot) {
            // One picture at most per frame. With an interval of 5, a clock that jumps from 4.9 to
            // 12 saves a single file named for second 5, and the loop below then moves the next
            // one to 15.
            SaveSeriesShot(nextShot);
            while (nextShot <= Time::timeAsDouble()) nextShot += options_.screenshotEvery;
        }
        // Both limits are tested after the frame and before the pacing sleep, so "--seconds 0"
        // still runs one frame and the last frame does not wait. Negative values mean no limit.
        if (options_.frames >= 0 && frames >= options_.frames) break;
        if (options_.seconds >= 0 && Time::timeAsDouble() >= options_.seconds) break;

        if (!unpaced) {
            // Worked out again each frame because SetTargetFrameRate may change the rate during
            // the run. The wait is counted from the frame's start: at 60 a second, a frame that
            // took 5 ms sleeps about 11.7 ms more, and one that overran does not sleep.
            step = 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60);
            auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
            std::this_thread::sleep_until(due);
        }
    }
    if (gStopSignal) Debug::Log(std::string("stopping on signal ") + std::to_string((int)gStopSignal));
    // A failed final picture gives status 1 only if no other failure code is set, so a code passed
    // to Quit survives.
    if (!options_.screenshot.empty() && !SaveShot(options_.screenshot)) exitCode_ = exitCode_ ? exitCode_ : 1;
    Debug::Log("stopped after " + std::to_string(frames) + " frames, " + std::to_string(Time::time()) +
               " s of game time" + (exitCode_ ? ", exit status " + std::to_string(exitCode_) : std::string()));
    return exitCode_;
}

bool Application::SaveShot(const std::string& file) {
    if (platform_->SaveScreenshot(file)) {
        Debug::Log("screenshot saved to " + file);
        return true;
    }
    // a back end that tried has said why; only the headless one draws nothing to save
    if (platform_->IsHeadless()) Debug::LogError("the headless back end draws no picture; " + file + " not written");
    return false;
}

// Only sets a flag; the current step still runs to its end, including drawing. Zero leaves an
// earlier code alone, so Quit(2) followed by Quit() still ends with 2.
void Application::Quit(int exitCode) {
    quit_ = true;
    if (exitCode != 0) exitCode_ = exitCode;
}

void Application::Shutdown() {
    // Shutdown may be called by hand and is called again by the destructor; the flag makes the
    // second call do nothing.
    if (shutDown_) return;
    PlayerPrefs::Shutdown();
    shutDown_ = true;
    Profiler::StopRecording();
    // `platform_` is still null when Init gave up before taking it over, for instance because the
    // data folder could not be made.
    if (platform_) platform_->Shutdown();
}

}  // namespace engine
