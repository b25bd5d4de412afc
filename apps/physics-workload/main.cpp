// lumora-physics-workload --n N [--steps S] [--destroy-bullets]
// Runs the runner-N trigger workload through the engine and prints one JSON line.

#include "RunnerWorkload.h"

#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

bool ParseInt(std::string_view text, int64_t& out) {
    // The whole text must be used up, so "12x" and an empty value fail. For "12x" the 12 has
    // already been stored in out, so callers must go by the result and not by the number.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

void Usage() { std::fprintf(stderr, "usage: lumora-physics-workload --n N [--steps S] [--destroy-bullets]\n"); }

}  // namespace

int main(int argc, char** argv) {
    // Stands for "not given": accepted values start at 4, so a negative n after the loop means --n
    // was missing.
    int64_t n = -1;
    int64_t steps = 3000;
    bool destroyBullets = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        std::string_view name = arg;
        // "--n=8" is split at the first equals sign, while "--n 8" takes the following argument
        // and skips over it. A final "--n" leaves value empty, which ParseInt then refuses.
        if (size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if ((arg == "--n" || arg == "--steps") && i + 1 < argc) {
            value = argv[++i];
        }
        if (name == "--n") {
            if (!ParseInt(value, n) || n < 4 || n > 1000000) {
                std::fprintf(stderr, "--n needs an integer from 4 to 1000000\n");
                return 2;
            }
        } else if (name == "--steps") {
            if (!ParseInt(value, steps) || steps < 0 || steps > 100000000) {
                std::fprintf(stderr, "--steps needs an integer from 0 to 100000000\n");
                return 2;
            }
        } else if (arg == "--destroy-bullets") {
            destroyBullets = true;
        } else {
            Usage();
            return 2;
        }
    }
    if (n < 0) {
        Usage();
        return 2;
    }

    Lumora::RunnerWorkload::Options options;
    options.n = n;
    options.destroyBullets = destroyBullets;
    Lumora::RunnerWorkload workload(options);

    // The clock starts after the workload is built, so creating the starting objects is not part
    // of the time.
    auto start = std::chrono::steady_clock::now();
    for (int64_t s = 0; s < steps; ++s) workload.Step();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const Lumora::RunnerCounts& counts = workload.Counts();
    // Microseconds per step: 3000 steps in 1.5 seconds give 500. Zero steps are allowed, hence the
    // guard against dividing by zero.
    double perStep = steps > 0 ? seconds * 1e6 / static_cast<double>(steps) : 0.0;
    std::printf("{\"peer\":\"lumora\",\"N\":%" PRId64 ",\"steps\":%" PRId64 ",\"enter\":%" PRIu64 ",\"exit\":%" PRIu64
                ",\"pairs_final\":%u,\"checksum\":%" PRIu64 ",\"seconds\":%.4f,\"us_per_step\":%.2f}\n",
                n, steps, counts.enter, counts.exit, workload.PairCount(), counts.checksum, seconds, perStep);
    return 0;
}
