// World behaviours that the player can tap, or that a table row names by its
// `action` field, are set up and asked for their id through this interface.
#pragma once

namespace game {

class ActionObject {
public:
    virtual ~ActionObject() = default;

    // The player tapped the object.
    virtual void OnHit() = 0;
    // Called once, right after the behaviour is attached: its own unique id and
    // the table id (or, for departments and coins, the pair their maker gives).
    virtual void InitComp(int UniqueneID, int ID) = 0;
    virtual int GetUID() = 0;
};

}  // namespace game
