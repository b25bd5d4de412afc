/*
 * Keeps the moving scene as plain numbers: the constructor lays out boxes and characters, and
 * Advance then moves them and maintains the bullet queue. Box X positions and shooters come from
 * one generator state, so an extra draw anywhere changes the scene after it. Bullet ids start
 * after those of the boxes, the characters and the detector.
 */
#include "RunnerScenario.h"

#include <cmath>

namespace Lumora {

RunnerScenario::RunnerScenario(int64_t n) : n_(n), trackCount_(n / 4) {
    track_.reserve(static_cast<size_t>(trackCount_));
    for (int64_t i = 0; i < trackCount_; ++i) {
        double x = Uniform(-3.0, 3.0);
        track_.push_back({x, 1.0, 10.0 + static_cast<double>(i) * 2.5});
    }
    for (int k = 0; k < kCharacterCount; ++k) {
        int col = k % 5;
        int row = k / 5;
        characters_[k] = {static_cast<double>(col - 2) * 0.6, 0.4, (1.5 - static_cast<double>(row)) * 0.6};
    }
    nextId_ = static_cast<uint32_t>(trackCount_ + kCharacterCount + 1);
    bullets_.reserve(static_cast<size_t>(n) + 64);
}

uint64_t RunnerScenario::NextRandom() {
    uint64_t z = (rngState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double RunnerScenario::Uniform(double a, double b) {
    // Dropping 11 bits leaves 53, which a double holds exactly; scaling by 2^-53 gives a fraction
    // from 0 up to but not including 1.
    return a + (b - a) * (static_cast<double>(NextRandom() >> 11) * 0x1.0p-53);
}

RunnerScenario::StepChanges RunnerScenario::Advance(int64_t s) {
    StepChanges changes{0, 0};

    // 1. Expire: bullets die in spawn order, so the dead ones are a prefix.
    while (head_ < bullets_.size() && bullets_[head_].spawnStep == s - kBulletLifeSteps) {
        ++head_;
        ++changes.expired;
    }
    // Waiting until half the vector is dead keeps erasing cheap on average: of 10 entries, 5 dead
    // ones trigger it and 4 do not.
    if (head_ > 0 && head_ * 2 >= bullets_.size()) {
        bullets_.erase(bullets_.begin(), bullets_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }

    // 2. Track boxes run toward -Z and are recycled to the far end.
    const double wrap = static_cast<double>(trackCount_) * 2.5;
    for (Point& p : track_) {
        p.z = p.z - 0.12;
        // With 250 boxes wrap is 625, so a box just past -20.25 lands near 604.75, one spacing of
        // 2.5 behind the last.
        if (p.z < -20.25) p.z = p.z + wrap;
    }

    // 3. The formation sways sideways.
    double dx = 0.05 * std::sin(0.1 * static_cast<double>(s));
    for (Point& p : characters_) p.x = p.x + dx;

    // 4. Bullets fly along +Z.
    for (size_t i = head_; i < bullets_.size(); ++i) bullets_[i].center.z = bullets_[i].center.z + 0.6;

    // 5. Spawn from random shooters.
    int64_t count = (3 * n_ * (s + 1)) / 200 - (3 * n_ * s) / 200;
    // The count is a difference of running totals, so fractions carry over: n = 10 gives 0 for
    // steps 0 to 5, then 210/200 - 180/200 = 1 at step 6.
    for (int64_t i = 0; i < count; ++i) {
        int shooter = static_cast<int>(NextRandom() % kCharacterCount);
        bullets_.push_back({characters_[shooter], s, nextId_++});
        ++changes.spawned;
    }
    return changes;
}

}  // namespace Lumora
