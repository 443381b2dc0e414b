// The look of a row of the shared Tab pieces: the selected tab wide with its
// caption and no longer pressable, the others narrow with their icon, the
// row laid out again from the left so the wide tab pushes the others along.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class TabBarStyle {
public:
    static constexpr int kTabWide = 170, kTabNarrow = 120;
    static constexpr int kTabTall = 72, kTabShort = 64;
    static constexpr int kTabGap = 8;

    static void Apply(const std::vector<engine::Ref<engine::GameObject>>& tabs, const engine::GameObject* current);
};

}  // namespace game
