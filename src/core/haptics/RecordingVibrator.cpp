/*
 * Stands in for a real vibrator by turning device calls into Call entries in calls_. Each override
 * packs its arguments into that one shape and hands it to Record, which appends it and answers
 * with the failure currently set. PrintTo writes an entry as readable text.
 */
#include "core/haptics/RecordingVibrator.h"

#include <ostream>

namespace Lumora {
namespace {

const char* ToString(RecordingVibrator::CallType type) {
    using Type = RecordingVibrator::CallType;
    switch (type) {
        case Type::Connect: return "Connect";
        case Type::OneShot: return "OneShot";
        case Type::Waveform: return "Waveform";
        case Type::LegacyVibrate: return "LegacyVibrate";
        case Type::LegacyPattern: return "LegacyPattern";
    }
    return "?";
}

template <typename T>
void PrintList(std::ostream& out, const std::vector<T>& values) {
    out << "[";
    // The separator goes before each element but the first: {10, 20} prints as [10, 20] and an
    // empty list as [].
    for (size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
    out << "]";
}

}  // namespace

// A OneShot of 50 ms at amplitude 1 prints as "OneShot(timings [50], amplitudes [1], repeat 0)".
void PrintTo(const RecordingVibrator::Call& call, std::ostream* out) {
    *out << ToString(call.type) << "(timings ";
    PrintList(*out, call.timings);
    *out << ", amplitudes ";
    PrintList(*out, call.amplitudes);
    *out << ", repeat " << call.repeat << ")";
}

HapticError RecordingVibrator::Connect() { return Record({CallType::Connect, {}, {}, 0}); }

HapticError RecordingVibrator::OneShot(int64_t milliseconds, int32_t amplitude) {
    return Record({CallType::OneShot, {milliseconds}, {amplitude}, 0});
}

HapticError RecordingVibrator::Waveform(std::span<const int64_t> timings, std::span<const int32_t> amplitudes,
                                        int32_t repeat) {
    // The spans only borrow the caller's memory, so their contents are copied and the entry
    // outlives those buffers.
    return Record({CallType::Waveform, {timings.begin(), timings.end()}, {amplitudes.begin(), amplitudes.end()}, repeat});
}

HapticError RecordingVibrator::LegacyVibrate(int64_t milliseconds) {
    return Record({CallType::LegacyVibrate, {milliseconds}, {}, 0});
}

HapticError RecordingVibrator::LegacyPattern(std::span<const int64_t> pattern, int32_t repeat) {
    return Record({CallType::LegacyPattern, {pattern.begin(), pattern.end()}, {}, repeat});
}

HapticError RecordingVibrator::Record(Call call) {
    // Recorded before the failure is returned, so failed calls show up in Calls too.
    calls_.push_back(std::move(call));
    return failure_;
}

}  // namespace Lumora
