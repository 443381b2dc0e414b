/*
 * Traces one patient's walk through a started hospital: sixty times, five frames apart, it prints
 * the pawn's position, move target, navigation flags and the desk's state to stderr, and the test
 * body asserts nothing about them.
 */
#include "tests/game/simulation/FlowWorld.h"
namespace flow_tests {
TEST_F(FlowWorld, ZzDebug) {
    StartHospital();
    const int uid = SpawnPatient(kTwoSteps);
    auto* p = Patient(uid);
    auto* a = Pawn(uid)->GetComponent<engine::NavMeshAgent>();
    for (int i = 0; i < 60; ++i) {
        RunFrames(5);
        auto pos = Pawn(uid)->transform()->position();
        std::cerr << i << " pos " << pos.x << "," << pos.y << "," << pos.z << " moving " << p->aiMove->beginMoving
                  << " target " << p->aiMove->moveTarget.x << "," << p->aiMove->moveTarget.z << " onmesh " << a->isOnNavMesh()
                  << " pending " << a->pathPending() << " hasPath " << a->hasPath() << " speed " << a->speed << " state " << (int)Dept(kDesk)->buildState << "\n";
    }
}
}
