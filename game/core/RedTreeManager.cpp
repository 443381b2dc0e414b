// The red-dot tree and its upward propagation.
#include "game/core/RedTreeManager.h"

#include "engine/core/Debug.h"
#include "game/core/CoreLinks.h"
#include "game/core/EventManager.h"
#include "game/core/GameEventType.h"

namespace game {

// Keeps the red-dot nodes by name and carries each change from a node towards its root.
// InitManager fills the nodes and their types from the table; the public UpdateNode then runs the
// private one, which recomputes a node and calls itself for the parent, and raises OnRedChanged
// afterwards if needed. Readers use Find, whose pointers hold only until the next InitManager,
// which generation marks.
RedTreeManager::~RedTreeManager() {
    // A newer manager may already have taken the slot, and must keep it.
    if (instance == this) instance = nullptr;
}

void RedTreeManager::InitManager() {
    instance = this;
    ++generation;
    nodes.clear();
    types_.clear();
    reported_.clear();
    for (RedTreeRow& row : CoreLinks::GetRedTreeTable()) {
        RedTree node;
        node.parentName = std::move(row.parent);
        node.ChildsName = std::move(row.childs);
        // Parent and children are moved out of the row, but the name is copied, since it keys both
        // maps. If a name occurs twice, the later row wins.
        types_[row.name] = row.type;
        nodes[row.name] = std::move(node);
    }
    // A table whose links do not agree lights dots nobody sees: said once here.
    for (const auto& [name, node] : nodes) {
        if (!node.parentName.empty() && !nodes.count(node.parentName))
            engine::Debug::LogWarning("red dot " + name + ": its parent " + node.parentName +
                                      " is not in the red-dot table");
        for (const std::string& child : node.ChildsName)
            if (!nodes.count(child))
                engine::Debug::LogWarning("red dot " + name + ": its child " + child + " is not in the red-dot table");
    }
}

void RedTreeManager::ReportUnknown(const std::string& nodeName) const {
    // insert reports true only for a name not seen since the last set-up, which limits the log to
    // one line per name.
    if (reported_.insert(nodeName).second)
        engine::Debug::LogWarning("red dot " + nodeName + " is not in the red-dot table");
}

const RedTree* RedTreeManager::Find(const std::string& nodeName) const {
    auto it = nodes.find(nodeName);
    if (it == nodes.end()) {
        ReportUnknown(nodeName);
        return nullptr;
    }
    return &it->second;
}

bool RedTreeManager::IsDisplay(const std::string& nodeName) const {
    const RedTree* node = Find(nodeName);
    return node && node->isDisplay;
}

int RedTreeManager::TypeOf(const std::string& nodeName) const {
    auto it = types_.find(nodeName);
    return it == types_.end() ? 0 : it->second;
}

void RedTreeManager::UpdateNode(const std::string& nodeName, int actionNum) {
    // listeners run after the whole path is recomputed
    if (UpdateNode(nodeName, actionNum, 0)) EventManager::CallEvent(GameEventType::OnRedChanged);
}

bool RedTreeManager::UpdateNode(const std::string& nodeName, int actionNum, int depth) {
    auto it = nodes.find(nodeName);
    if (it == nodes.end()) {
        ReportUnknown(nodeName);
        return false;
    }
    // a parent chain that loops back would recurse for ever
    if (depth > (int)nodes.size()) {
        // The added newline keeps this entry apart from the plain name that ReportUnknown stores.
        if (reported_.insert(nodeName + "\n").second)
            engine::Debug::LogWarning("red dot " + nodeName + ": its parents loop back to it in the red-dot table");
        return false;
    }
    RedTree& node = it->second;
    int value = actionNum;
    if (!node.ChildsName.empty()) {
        // Children holding 2, 0 and 1 give 3; a child absent from the table adds nothing.
        value = 0;
        for (const std::string& child : node.ChildsName) {
            auto c = nodes.find(child);
            if (c != nodes.end()) value += c->second.actionNum;
        }
    }
    const bool display = value != 0;
    if (node.actionNum == value && node.isDisplay == display) return false;
    node.actionNum = value;
    node.isDisplay = display;
    if (node.parentName.empty()) return false;
    // The parent's result is dropped: this node has changed, so a raise is due even if the parent
    // stays the same.
    UpdateNode(node.parentName, 0, depth + 1);
    return true;
}

}  // namespace game
