/*
 * Generates a run of levels and writes each to its own JSON file. RunGenerate checks the command
 * line before it loads anything, then loads the settings and the content and has the generator
 * check them before the output folder is made. The exit code is 2 for a wrong command line and 1
 * for a failure in loading, generating or writing. Files written before a failure stay on disk.
 */
#include "ToolCommands.h"
#include "ToolContent.h"
#include "game/level/LevelGenerator.h"
#include "platform/content/EnumNames.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace Lumora {
namespace {

// A missing option is a success that leaves out untouched, so the value the caller set beforehand
// acts as the default.
template <class Number>
bool ParseNumber(const std::optional<std::string>& text, Number& out, const char* option) {
    if (!text) return true;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), out);
    // from_chars stops at the first character that does not fit, so the end test is what refuses
    // trailing text: "12x" reads 12 and stops at the x. A number too large for the type sets ec.
    if (ec != std::errc() || end != text->data() + text->size()) {
        std::fprintf(stderr, "lumora-tools generate: %s takes a number, got \"%s\"\n", option, text->c_str());
        return false;
    }
    return true;
}

// Follows the same rule as ParseNumber for a missing option. Names must match exactly, including
// upper and lower case.
template <class E, size_t N>
bool ParseName(const std::optional<std::string>& text, E& out, const std::pair<std::string_view, E> (&names)[N],
               const char* option) {
    if (!text) return true;
    for (const auto& [name, value] : names) {
        if (name == *text) {
            out = value;
            return true;
        }
    }
    std::fprintf(stderr, "lumora-tools generate: %s: unknown value \"%s\"\n", option, text->c_str());
    return false;
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args) {
    ToolArguments arguments;
    if (!arguments.Parse(args)) return 2;
    const std::vector<std::string> known = {"--settings", "--seed",   "--out",    "--count",  "--content",
                                            "--movement", "--squad", "--reward", "--name",   "--first"};
    for (const std::string& option : arguments.Unknown(known)) {
        std::fprintf(stderr, "lumora-tools generate: unknown option %s\n", option.c_str());
        return 2;
    }
    const std::optional<std::string> settingsFile = arguments.Option("--settings");
    const std::optional<std::string> out = arguments.Option("--out");
    // The seed's presence is tested here because ParseNumber would accept a missing one and leave
    // it at 0.
    if (!settingsFile || !out || !arguments.Option("--seed") || !arguments.Words().empty()) {
        std::fprintf(stderr, "usage: lumora-tools generate --settings FILE --seed S --out DIR [--count N] [options]\n");
        return 2;
    }
    uint64_t seed = 0;
    int count = 1;
    int first = 1;
    LevelGenerationOptions options;
    // The chain stops at the first bad value, so only one message is printed.
    if (!ParseNumber(arguments.Option("--seed"), seed, "--seed") || !ParseNumber(arguments.Option("--count"), count, "--count") ||
        !ParseNumber(arguments.Option("--first"), first, "--first") ||
        !ParseNumber(arguments.Option("--reward"), options.rewardAmount, "--reward") ||
        !ParseName(arguments.Option("--movement"), options.movementMode, kMovementModeTypeNames, "--movement") ||
        !ParseName(arguments.Option("--squad"), options.characterType, kCharacterTypeNames, "--squad")) {
        return 2;
    }
    // Without this test a count of 0 would skip the loop and end as a success with no files.
    if (count < 1) {
        std::fprintf(stderr, "lumora-tools generate: --count must be at least 1\n");
        return 2;
    }
    const std::string prefix = arguments.Option("--name").value_or("generated_");

    std::vector<ContentError> errors;
    std::optional<LevelGeneratorDatabase> settings = LoadLevelGeneratorDatabase(*settingsFile, errors);
    if (!settings) return 1;
    ToolContent content(arguments.Option("--content").value_or("content"));
    if (!content.Ok()) {
        std::fprintf(stderr, "lumora-tools generate: the content folder has problems (above)\n");
        return 1;
    }
    LevelGenerator generator(*settings, content.Catalogue());
    if (!generator.Check(*settingsFile).empty()) return 1;

    // With an error code the call reports failure without throwing. If the folder could not be
    // made, the write below fails and reports it.
    std::error_code ec;
    std::filesystem::create_directories(*out, ec);
    for (int i = 0; i < count; ++i) {
        // Seeds and file numbers advance together: --seed 40 --first 7 --count 3 writes 07, 08 and
        // 09 from seeds 40, 41 and 42.
        options.seed = seed + static_cast<uint64_t>(i);
        char name[64];
        // Pads to at least two digits; 100 keeps all three, so the names stop sorting as text in
        // number order there.
        std::snprintf(name, sizeof name, "%02d", first + i);
        const std::filesystem::path file = std::filesystem::path(*out) / (prefix + name + ".json");
        options.note = "Generated from " + std::filesystem::path(*settingsFile).filename().generic_string() + ", seed " +
                       std::to_string(options.seed) + ".";
        std::optional<std::string> text = generator.Generate(options, content.Templates(), errors);
        if (!text) return 1;
        std::ofstream stream(file, std::ios::binary);
        stream << *text;
        // Flushing brings out a failed open or a full disk here, before the path is printed as
        // written.
        if (!stream.flush()) {
            std::fprintf(stderr, "lumora-tools generate: cannot write %s\n", file.generic_string().c_str());
            return 1;
        }
        std::printf("%s\n", file.generic_string().c_str());
    }
    return 0;
}

}  // namespace Lumora
