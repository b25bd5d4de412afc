/*
 * Both start-up steps finish as Skipped inside their own activation, so they never hold up the
 * loading queue.
 */
#include "core/ads/ConsentLoadingTasks.h"

#include "core/ads/Monetization.h"
#include "platform/log/Log.h"

namespace Lumora {

void UMPLoadingTask::OnTaskActivated() {
    // CompleteTask ignores a second call anyway; this test also keeps a repeated activation from
    // logging again.
    if (IsFinished()) return;
    if (Monetization::VerboseLogging()) {
        Log::Info(settings_.adsSettings.isUMPEnabled ? "[AdsManager]: AdMob package can't be found. UMP task is skipped."
                                                     : "[AdsManager]: UMP is disabled. Task is skipped.");
    }
    CompleteTask(CompleteStatus::Skipped);
}

void IDFALoadingTask::OnTaskActivated() {
    if (IsFinished()) return;
    CompleteTask(CompleteStatus::Skipped);
}

}  // namespace Lumora
