// One live node of the red-dot tree (a value record).
#pragma once

#include <string>
#include <vector>

namespace game {

struct RedTree {
    bool isDisplay = false;
    // A leaf: the value it was last set to; an inner node: the sum of its children's.
    int actionNum = 0;
    std::string parentName;  // empty for a root
    std::vector<std::string> ChildsName;  // empty for a leaf
};

}  // namespace game
