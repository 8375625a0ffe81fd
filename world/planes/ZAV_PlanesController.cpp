/*
 * Keeps a relay of planes going: starting one plane hands it a pointer to this controller, and the
 * plane's report of completion triggers the next random pick. The index of the last pick and the
 * reference to the current plane are the only state carried between turns. Stopping halts and
 * disables the planes, while resuming enables them and makes a fresh pick rather than continuing
 * the interrupted lap.
 */
#include "world/planes/ZAV_PlanesController.h"

#include "platform/engine.h"
#include "world/planes/ZAV_PlanePhysics.h"

void ZAV_PlanesController::Start()
{
    if (planesAI.empty()) return;
    // No index equals -1, so the first pick may fall on any plane.
    previousPlaneIndex = -1;
    PlaneStartMovement();
}

void ZAV_PlanesController::PlaneStartMovement()
{
    if (planesAI.empty()) return;
    int index = 0;
    // A lone plane skips the draw and flies again; with one entry the loop below could never find
    // a different index.
    if (planesAI.size() > 1) {
        const int count = static_cast<int>(planesAI.size());
        // Draws again until the index changes: with three planes and 1 flown last, a draw of 1 is
        // thrown away and 0 or 2 ends the loop.
        do {
            index = engine().random().Range(0, count);
        } while (index == previousPlaneIndex);
    }
    previousPlaneIndex = index;
    currentPlaneAI = planesAI[static_cast<std::size_t>(index)];
    if (currentPlaneAI) currentPlaneAI->BeginPlaneMovement(this);
}

void ZAV_PlanesController::PlaneMovementCompleted(ZAV_PlanePhysics* plane)
{
    // Reports from a plane that isn't the current one are ignored, otherwise a late report would
    // start a second plane beside the one already moving.
    if (plane == currentPlaneAI.get()) PlaneStartMovement();
}

void ZAV_PlanesController::StopBehabiour()
{
    for (const Ref<ZAV_PlanePhysics>& plane : planesAI) {
        if (!plane) continue;
        // Movement is stopped before the component is disabled, because a disabled component gets
        // no more physics steps in which to wind down.
        plane->StopPlaneMovement();
        plane->SetEnabled(false);
    }
}

void ZAV_PlanesController::ResumeBehabiour()
{
    for (const Ref<ZAV_PlanePhysics>& plane : planesAI) {
        if (plane) plane->SetEnabled(true);
    }
    // The last index survives the pause, so with several planes the one picked here differs from
    // the one that was interrupted.
    PlaneStartMovement();
}
