// What the frame loop needs from a back end: events, drawing, presenting.
// The headless back end counts; the SDL/GL one opens a window.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct AppOptions;

class Platform {
public:
    virtual ~Platform() = default;
    // Returns false when the back end cannot start (the reason is logged).
    virtual bool Init(const AppOptions& options) = 0;
    // Feeds this frame's window and input events into the engine's input state.
    virtual void PollEvents() = 0;
    virtual bool QuitRequested() const = 0;
    // Draws the scene and the interface for this frame.
    virtual void Render() = 0;
    // Saves the last rendered frame as PNG; false when the back end cannot.
    virtual bool SaveScreenshot(const std::string& path) { (void)path; return false; }
    virtual bool IsHeadless() const = 0;
    // True while nobody can see the game (window minimised or hidden): the
    // frame loop then pauses the simulation and the sound.
    virtual bool IsSuspended() const { return false; }
    virtual void Shutdown() {}
};

// Creates the windowed back end; set by the executable that links it.
using PlatformFactory = std::unique_ptr<Platform> (*)();

}  // namespace engine
