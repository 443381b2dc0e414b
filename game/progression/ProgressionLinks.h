// What the menus ask of the tutorial, which sits above them: whether every
// guide is finished. The guide manager plugs its answer in when it starts;
// unplugged (a game without a tutorial) every guide counts as finished.
#pragma once

#include <functional>

namespace game {

class ProgressionLinks {
public:
    // GuideManager::AllGuideFinished().
    static inline std::function<bool()> allGuideFinished;

    static bool AllGuideFinished() { return !allGuideFinished || allGuideFinished(); }
};

}  // namespace game
