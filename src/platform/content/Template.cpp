/*
 * Follows `placed` from root to root, either to the node that describes the object itself or to
 * the first name set on the way.
 */
#include "platform/content/Template.h"

#include <nlohmann/json.hpp>

namespace Lumora {

const TemplateNode& TemplateNode::Expanded() const {
    const TemplateNode* node = this;
    while (node->placed) node = &node->placed->GetRoot();
    return *node;
}

const std::string& TemplateNode::ObjectName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kUnnamed;
    for (const TemplateNode* node = this;; node = &node->placed->GetRoot()) {
        if (node->name) return *node->name;
        if (!node->placed) return kUnnamed;
    }
}

Template::Template(std::string name, std::string file, std::shared_ptr<const nlohmann::json> document)
    : name_(std::move(name)), file_(std::move(file)), document_(std::move(document)) {}

Template::~Template() = default;

}  // namespace Lumora
