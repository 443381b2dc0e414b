// The hospital executable: parses the run options, picks the back end,
// registers the game's classes and runs the frame loop from the boot scene.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/render/null/NullPlatform.h"
#ifdef HR_HAVE_SDL
#include "engine/audio/sdl/SDLAudio.h"
#include "engine/render/gl/GLPlatform.h"
#endif
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameRegistry.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SaveWriter.h"
#include "game/showcase/RegisterShowcase.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    engine::AppOptions options;
    std::string error;
    switch (engine::ParseOptions(args, options, error)) {
        case engine::ParseResult::Help:
            std::fputs(engine::UsageText("hospital").c_str(), stdout);
            return 0;
        case engine::ParseResult::Version:
            std::printf("Hospital Rounds %s\n", HR_VERSION);
            return 0;
        case engine::ParseResult::Error:
            std::fprintf(stderr, "hospital: %s\n\n%s", error.c_str(), engine::UsageText("hospital").c_str());
            return 2;
        case engine::ParseResult::Run: break;
    }

    engine::Application app(options);
    std::unique_ptr<engine::Platform> platform;
    if (!options.headless) {
#ifdef HR_HAVE_SDL
        // the application opens it, and falls back to headless when there is no display
        platform = engine::CreateGLPlatform(options);
#else
        engine::Debug::LogWarning("no window back end in this build; running headless");
#endif
    }
    if (!platform) platform = std::make_unique<engine::NullPlatform>(options.windowWidth, options.windowHeight);
    if (!app.Init(std::move(platform))) return 1;
    const bool windowed = !app.platform()->IsHeadless();
#ifdef HR_HAVE_SDL
    if (windowed) engine::InstallSDLAudio();  // headless runs keep the silent clock-driven back end
#else
    (void)windowed;
#endif

    game::RegisterGameClasses();
    game::RegisterShowcaseClasses();
    // --showcase draws the engine's showcase screen instead of starting the game
    const std::string firstScene = options.showcase ? "Showcase" : "Boot";
    if (!engine::SceneManager::LoadScene(firstScene)) {
        engine::Debug::LogError("the " + firstScene + " scene is missing; check the assets folder");
        return 1;
    }
    int code = app.Run();
    // Quitting asks nothing: whatever the player did last is saved first.
    game::PlayerDataManager::SaveData();
    // the scene goes first, while every service its objects talk to is still up
    engine::World::Reset();
    game::SaveWriter::Shutdown();  // the last save reaches the store before it closes
    app.Shutdown();
    engine::Audio::Shutdown();
    return code;
}
