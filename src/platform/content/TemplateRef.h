#pragma once

#include <string>
#include <utility>

namespace Lumora {

class Template;

// An authored reference to another template by its name (pool prefabs, catalogue entries).
// Loading checks that the name exists; the target is owned by the TemplateLibrary and lives as
// long as it does.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string name, const Template* target) : name_(std::move(name)), target_(target) {}

    const std::string& GetName() const { return name_; }
    // Null when the reference was authored empty ("" or null).
    const Template* Get() const { return target_; }
    bool IsEmpty() const { return target_ == nullptr; }
    explicit operator bool() const { return target_ != nullptr; }

private:
    std::string name_;
    const Template* target_ = nullptr;
};

}  // namespace Lumora
