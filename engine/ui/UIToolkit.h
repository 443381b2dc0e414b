// Start-up of the interface toolkit: registers its components by class name
// (so templates can use them) and adds the UI input and UI layout phases to
// the frame loop.
#pragma once

namespace engine {

struct FrameHooks;

void RegisterUIComponents();
void InstallUIToolkit(FrameHooks& hooks);

}  // namespace engine
