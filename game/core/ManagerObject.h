// The shape every manager shares: attached to the boot object, then prepared
// once by InitManager, which also makes it the class's `instance`.
#pragma once

namespace game {

class ManagerObject {
public:
    virtual ~ManagerObject() = default;
    // Called exactly once, right after the manager is attached.
    virtual void InitManager() = 0;
};

}  // namespace game
