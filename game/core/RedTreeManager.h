// The live red-dot tree: leaves are switched by the game's checks, an inner
// node is lit while any child is, and every change travels up to the root.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/core/ManagerObject.h"
#include "game/core/RedTree.h"

namespace game {

class RedTreeManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "RedTreeManager";
    // Table types a click clears: kTypeFinish for good, kTypeClear until lit again.
    static constexpr int kTypeFinish = 2;
    static constexpr int kTypeClear = 3;

    static inline RedTreeManager* instance = nullptr;
    std::map<std::string, RedTree> nodes;

    ~RedTreeManager() override;

    // Builds the tree from the red-dot table, every dot off.
    void InitManager() override;
    // A leaf takes `actionNum`; an inner node sums its children (the argument
    // is ignored). Ancestors follow, then OnRedChanged is raised once, after
    // the whole path is recomputed (every dot sees the final state; one raise
    // a level would only make each dot look again). A node whose state does
    // not change stops there: nothing above it can change either. A root set
    // directly raises nothing.
    void UpdateNode(const std::string& nodeName, int actionNum);

    // The node, or null (a name the table lacks is logged once).
    const RedTree* Find(const std::string& nodeName) const;
    bool IsDisplay(const std::string& nodeName) const;
    // The table type of the node (0 when unknown).
    int TypeOf(const std::string& nodeName) const;

    // Counts tree set-ups, so a dot can keep a node it looked up.
    static inline int generation = 0;

private:
    // True when a node with a parent changed (then a raise is due).
    bool UpdateNode(const std::string& nodeName, int actionNum, int depth);
    void ReportUnknown(const std::string& nodeName) const;
    std::map<std::string, int> types_;
    // Names already logged as missing: the callers set them every second.
    mutable std::set<std::string> reported_;
};

}  // namespace game
