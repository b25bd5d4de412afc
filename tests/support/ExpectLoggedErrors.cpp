/*
 * Every scope on every thread shares two atomics, the number of open scopes and a total of allowed
 * errors.
 */
#include "ExpectLoggedErrors.h"

#include <atomic>

namespace Lumora {
namespace {

std::atomic<int> gOpenScopes{0};
std::atomic<size_t> gAllowedErrors{0};

}  // namespace

ExpectLoggedErrors::ExpectLoggedErrors() : countAtStart_(gAllowedErrors.load()) { ++gOpenScopes; }
ExpectLoggedErrors::~ExpectLoggedErrors() { --gOpenScopes; }

// The total never falls: 5 at the start and 7 now give 2.
size_t ExpectLoggedErrors::Count() const { return gAllowedErrors.load() - countAtStart_; }

bool ExpectLoggedErrors::Active() { return gOpenScopes.load() > 0; }
void ExpectLoggedErrors::Record() { ++gAllowedErrors; }

}  // namespace Lumora
