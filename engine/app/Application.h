// The application: run options, start-up of the engine services, and the
// frame loop. One per process.
//
// Frame loop, in this order: poll input -> UI input routing -> scene load
// step -> Starts, then Updates -> routines -> tweens -> physics -> navigation
// -> animators -> LateUpdate -> UI layout -> render -> end-of-frame
// destruction -> frame pacing. With the clock faster than real time the
// frame repeats that sequence (all but polling and rendering) once per
// step, so no step of the simulation is longer than the real frame step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Platform.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    // --window WxH: the window (or, headless, the screen) size; --fullscreen fills the desktop
    static constexpr int kMinWindowSide = 200, kMaxWindowSide = 16384;
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    bool windowGiven = false;  // --window or --fullscreen: they win over the remembered window
    std::string dataDir;   // "" = the XDG data folder
    std::string assetsDir; // "" = the folders the build knows
    bool hasSeed = false;
    uint64_t seed = 0;
    double fixedDt = 0;    // 0 = measured frame time
    double speed = 1;
    int frames = -1;       // exit after this many frames
    double seconds = -1;   // exit after this much game time
    std::string screenshot;
    double screenshotEvery = 0;  // also save FILE-<game second>.png this often (0 = only at the end)
    std::string lang;      // "ch" | "en" | ""
    std::string ads;       // "always" | "never" | "instant" | ""
    bool bot = false;
    bool showcase = false;
    std::string profileLog;  // write the frame profile to this file
    // --look-at X,Z: the floor point the game camera starts over (screenshots, checks)
    bool hasLookAt = false;
    float lookAtX = 0, lookAtZ = 0;
    // --open-view NAME[:N]: a view the game opens once it is up (screenshots, checks)
    std::string openView;
};

enum class ParseResult { Run, Help, Version, Error };

// Parses argv; on Error `error` says what was wrong.
ParseResult ParseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string UsageText(const std::string& program);

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();

    static Application* instance() { return instance_; }
    const AppOptions& options() const { return options_; }

    // Sets up data folder, log file, random seed, clock, assets and the back end.
    // A window back end that cannot open is replaced by the headless one (logged).
    bool Init(std::unique_ptr<Platform> platform);
    // Runs frames until quit, the frame limit or the time limit; returns the exit code.
    int Run();
    // One frame of the loop (tests drive this directly).
    void RunFrame(double realDelta);
    // Ends the loop after this frame; a non-zero code becomes Run's result
    // (a refusal must not look like success to a script).
    void Quit(int exitCode = 0);
    int exitCode() const { return exitCode_; }
    void Shutdown();

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    const std::string& dataDir() const { return dataDir_; }
    Platform* platform() const { return platform_.get(); }
    FrameHooks& hooks() { return hooks_; }

    // Default data folder: $XDG_DATA_HOME/hospital-rounds or ~/.local/share/hospital-rounds.
    static std::string DefaultDataDir();
    // Asset folders when --assets-dir is not given: the installed ones beside
    // the executable, else the source and build folders of this build.
    static std::vector<std::string> DefaultAssetRoots();

private:
    // --screenshot-every: one picture of the series, named after its game second.
    void SaveSeriesShot(double second);
    // Writes one screenshot; false (logged) when it could not be written.
    bool SaveShot(const std::string& file);
    static inline Application* instance_ = nullptr;
    static inline int targetFrameRate_ = 60;
    AppOptions options_;
    std::unique_ptr<Platform> platform_;
    std::string dataDir_;
    FrameHooks hooks_;
    bool quit_ = false;
    int exitCode_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
