/*
 * Finishes initialization on the spot, reporting success through the callback before returning.
 */
#include "core/ads/AdDummyHandler.h"

#include "core/ads/Monetization.h"
#include "platform/log/Log.h"

namespace Lumora {

void AdDummyHandler::InitProviderAsync(InitCallback done) {
    if (Monetization::VerboseLogging()) {
        Log::Info("[AdsManager]: Dummy Ads is trying to initialize!");
        Log::Info("[AdsManager]: Dummy Ads initialization complete");
    }
    // An empty callback is allowed and simply skipped.
    if (done) done(true);
}

}  // namespace Lumora
