// Named collision and rendering layers. The numbers follow the usual engine
// convention so masks read the same in code and in templates.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Collect = 8;
    static constexpr int Pawn = 9;
    static constexpr int Build = 10;
    static constexpr int kAll = ~0;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name) {
        if (name == "Default") return Default;
        if (name == "UI") return UI;
        if (name == "Collect") return Collect;
        if (name == "Pawn") return Pawn;
        if (name == "Build") return Build;
        return -1;
    }
    static std::string LayerToName(int layer) {
        switch (layer) {
            case Default: return "Default";
            case UI: return "UI";
            case Collect: return "Collect";
            case Pawn: return "Pawn";
            case Build: return "Build";
            default: return "";
        }
    }
    static int GetMask(std::initializer_list<std::string_view> names) {
        int mask = 0;
        for (auto n : names) {
            int l = NameToLayer(n);
            if (l >= 0) mask |= 1 << l;
        }
        return mask;
    }
};

}  // namespace engine
