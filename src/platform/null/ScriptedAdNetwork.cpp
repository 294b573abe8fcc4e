/*
 * Runs a showing as a timed routine that ends by itself, with or without the reward.
 */
#include "platform/null/ScriptedAdNetwork.h"

namespace Velmora::Platform {

void ScriptedAdNetwork::Present() {
    const double closeAfter = closeNextAfterSeconds;
    // Cleared before the routine starts, so an early close applies to one showing.
    closeNextAfterSeconds = -1.0;
    StartRoutine(Watch(closeAfter));
}

Routine ScriptedAdNetwork::Watch(double closeAfter) {
    const bool early = closeAfter >= 0.0 && closeAfter < settings.countdownSeconds;
    // Lets a stale routine recognise a later showing and leave it open.
    const int showing = Showings();
    co_await WaitSeconds(early ? closeAfter : settings.countdownSeconds);
    if (!Showing() || Showings() != showing) {
        co_return;  // closed from outside meanwhile
    }
    if (!early) {
        EarnReward();
    }
    FinishShowing();
}

}  // namespace Velmora::Platform
