#pragma once

#include "platform/Routine.h"
#include "platform/SimulatedAdNetwork.h"

namespace Velmora::Platform {

// The headless ad network: nothing is drawn; a showing runs its countdown and closes itself, or,
// when told to, closes early without a reward. Loads answer after the latency and fail as the
// settings say (the first ones, then by fill rate), so tests and the simulator script it.
class ScriptedAdNetwork : public SimulatedAdNetwork {
public:
    // The next showing is closed by the player this many seconds in (before its countdown ends
    // when shorter); negative: watched to the end.
    double closeNextAfterSeconds = -1.0;

    // Closes the running showing now, as a player pressing close would.
    void Close() { FinishShowing(); }

protected:
    void Present() override;

private:
    Routine Watch(double closeAfter);
};

}  // namespace Velmora::Platform
