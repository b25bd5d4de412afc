#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Lumora {

// The arguments of one command: "--name value" options and plain words, in order.
class ToolArguments {
public:
    // False (with a message on stderr) for an option without its value.
    bool Parse(const std::vector<std::string>& args, const std::vector<std::string>& flags = {});

    std::optional<std::string> Option(const std::string& name) const;
    bool Flag(const std::string& name) const;
    const std::vector<std::string>& Words() const { return words_; }
    // Every option given that is not one of `known`, for an "unknown option" message.
    std::vector<std::string> Unknown(const std::vector<std::string>& known) const;

private:
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> flags_;
    std::vector<std::string> words_;
};

// Each returns the program's exit status: 0 done, 1 the input had problems, 2 a usage mistake.
int RunGenerate(const std::vector<std::string>& args);
int RunLevelFromScene(const std::vector<std::string>& args);
int RunSceneFromLevel(const std::vector<std::string>& args);
int RunBalance(const std::vector<std::string>& args);
int RunCoverage(const std::vector<std::string>& args);

}  // namespace Lumora
