#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Lumora {

// The arithmetic of the "runner-N" trigger workload: where every object is at each step, in
// double and in the exact order of operations the reference uses, so that any engine driven
// by it sees the same scene. Knows nothing about how the objects are represented.
class RunnerScenario {
public:
    static constexpr int kCharacterCount = 20;
    static constexpr int64_t kBulletLifeSteps = 50;

    struct Point {
        double x;
        double y;
        double z;
    };
    struct Bullet {
        Point center;
        int64_t spawnStep;
        uint32_t id;
    };
    struct StepChanges {
        size_t expired;  // bullets dropped from the front of Bullets() before moving
        size_t spawned;  // bullets appended at the back after moving
    };

    // n >= 4. Draws the track boxes' X positions.
    explicit RunnerScenario(int64_t n);

    int64_t N() const { return n_; }
    int64_t TrackCount() const { return trackCount_; }
    uint32_t CharacterId(int k) const { return static_cast<uint32_t>(trackCount_ + k); }
    uint32_t DetectorId() const { return static_cast<uint32_t>(trackCount_ + kCharacterCount); }

    const std::vector<Point>& Track() const { return track_; }
    const Point* Characters() const { return characters_; }
    Point Detector() const { return {0.0, 1.0, 12.0}; }
    // Live bullets in spawn order (which is also expiry order).
    const Bullet* Bullets() const { return bullets_.data() + head_; }
    size_t BulletCount() const { return bullets_.size() - head_; }

    // Runs steps 1 to 5 of step s (expire, move track, move characters, move bullets, spawn).
    // Steps must be advanced in order from 0.
    StepChanges Advance(int64_t s);

    // The reference generator (splitmix64, seed 42).
    uint64_t NextRandom();
    double Uniform(double a, double b);

private:
    int64_t n_;
    int64_t trackCount_;
    uint64_t rngState_ = 42;
    uint32_t nextId_;
    std::vector<Point> track_;
    Point characters_[kCharacterCount];
    std::vector<Bullet> bullets_;
    size_t head_ = 0;  // expired bullets before it wait to be compacted away
};

}  // namespace Lumora
