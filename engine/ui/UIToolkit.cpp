// Interface toolkit registration and frame hooks.
#include "engine/ui/UIToolkit.h"

#include "engine/core/FrameHooks.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIColorQuad.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Makes the interface components creatable by name and hooks the toolkit into the frame loop.
// InstallUIToolkit is the entry point: it registers the components, clears static state, then
// appends one input and one layout callback. The strings are the names templates refer to, so
// changing one breaks the templates that use it.
void RegisterUIComponents() {
    ComponentRegistry::Register<UIRoot>("UIRoot");
    ComponentRegistry::Register<UIPanel>("UIPanel");
    ComponentRegistry::Register<UIWidget>("UIWidget");
    ComponentRegistry::Register<UILabel>("UILabel");
    ComponentRegistry::Register<UIColorQuad>("UIColorQuad");
    ComponentRegistry::Register<UIParticleSystem>("UIParticleSystem");
    ComponentRegistry::Register<UIButton>("UIButton");
    ComponentRegistry::Register<UIEventListener>("UIEventListener");
    ComponentRegistry::Register<UIHitBox>("UIHitBox");
    ComponentRegistry::Register<UIProgressBar>("UIProgressBar");
    ComponentRegistry::Register<UIGrid>("UIGrid");
    ComponentRegistry::Register<UITable>("UITable");
    ComponentRegistry::Register<UIScrollView>("UIScrollView");
    ComponentRegistry::Register<UIFollowTarget>("UIFollowTarget");
}

// Each call appends another pair of callbacks, so a second call on the same hooks would run input
// and layout twice.
void InstallUIToolkit(FrameHooks& hooks) {
    RegisterUIComponents();
    UIInput::Reset();
    // These pointers are static and outlive any one scene, so they are cleared before the first
    // callback can run.
    UIButton::current = nullptr;
    UIProgressBar::current = nullptr;
    hooks.uiInput.push_back([] { UIInput::ProcessFrame(); });
    hooks.uiLayout.push_back([] { UIHierarchy::Layout(); });
}

}  // namespace engine
