// The labels of an open view whose text spills out of its box or had to
// shrink below 70 % of its size, one line each (the research and level-up
// tests walk every text of the tables through them).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace testing_support {

inline std::vector<std::string> LabelsThatDoNotFit(engine::GameObject* view, const std::string& where) {
    std::vector<std::string> out;
    if (!view) return {where + ": the view is not open"};
    std::vector<engine::UILabel*> labels;
    view->GetComponentsInChildren(labels);
    for (engine::UILabel* label : labels) {
        if (!label->gameObject()->activeInHierarchy() || label->text().empty()) continue;
        const bool shrunk = label->finalFontSize() < 0.7f * (float)label->fontSize();
        if (label->fits() && !shrunk) continue;
        out.push_back(where + " " + label->gameObject()->name() + ": '" + label->text() + "' at " +
                      std::to_string(label->finalFontSize()) + " of " + std::to_string(label->fontSize()) +
                      " in " + std::to_string(label->width()) + "x" + std::to_string(label->height()));
    }
    return out;
}

}  // namespace testing_support
