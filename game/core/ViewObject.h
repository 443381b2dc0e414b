// The interface of every view controller: set-up with the opener's arguments,
// and whether the open view keeps touches away from the hospital.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace game {

// A view's arguments, laid out as its controller says. Texts travel as
// std::string (a const char* is taken too), actions as ViewAction.
using ViewArgs = std::vector<std::any>;
using ViewAction = std::function<void()>;

class ViewObject {
public:
    virtual ~ViewObject() = default;
    // Once, right after the controller is attached to a new view instance.
    virtual void InitView(const ViewArgs& args) = 0;
    // True: while open, the view counts as blocking (no touch reaches the world).
    virtual bool CheckJoinViewCount() = 0;

    // Argument `i` as a text; false (and `out` untouched) when it is missing or no text.
    static bool ArgText(const ViewArgs& args, size_t i, std::string& out) {
        if (i >= args.size()) return false;
        if (auto* s = std::any_cast<std::string>(&args[i])) {
            out = *s;
            return true;
        }
        if (auto* c = std::any_cast<const char*>(&args[i]); c && *c != nullptr) {
            out = *c;
            return true;
        }
        return false;
    }
    // Argument `i` as an action; empty when it is missing or no action.
    static ViewAction ArgAction(const ViewArgs& args, size_t i) {
        if (i >= args.size()) return {};
        if (auto* f = std::any_cast<ViewAction>(&args[i])) return *f;
        return {};
    }
};

}  // namespace game
