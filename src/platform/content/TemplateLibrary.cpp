#include "platform/content/TemplateLibrary.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/InstanceBuilder.h"
#include "platform/content/TemplateParser.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <functional>

namespace Lumora {

namespace {

using nlohmann::json;
using NamedPointers = std::vector<std::pair<std::string, std::string>>;  // template name, where

// A template of the load in progress, until it is accepted or dropped.
struct Candidate {
    std::unique_ptr<Template> tpl;
    const json* value = nullptr;
    std::string pointer;
    bool failed = false;
    NamedPointers placed;  // templates its nodes place
    NamedPointers refs;    // templates its TemplateRef fields name
};

class CycleFinder {
public:
    CycleFinder(std::vector<Candidate>& candidates, const std::map<std::string, size_t, std::less<>>& byName,
                std::vector<ContentError>& errors)
        : candidates_(candidates), byName_(byName), errors_(errors), state_(candidates.size(), kUnseen) {}

    void Run() {
        for (size_t i = 0; i < candidates_.size(); ++i) {
            if (state_[i] == kUnseen) Visit(i);
        }
    }

private:
    enum State { kUnseen, kOnPath, kDone };

    void Visit(size_t index) {
        state_[index] = kOnPath;
        path_.push_back(index);
        Candidate& candidate = candidates_[index];
        for (const auto& [name, pointer] : candidate.placed) {
            auto it = byName_.find(name);
            if (it == byName_.end()) continue;  // an earlier load's template cannot lead back here
            size_t next = it->second;
            if (state_[next] == kOnPath) {
                std::string cycle;
                auto start = std::find(path_.begin(), path_.end(), next);
                for (auto step = start; step != path_.end(); ++step) cycle += candidates_[*step].tpl->GetName() + " -> ";
                cycle += name;
                ReportContentError(errors_, ContentError{candidate.tpl->GetFile(), pointer, "template cycle: " + cycle});
                candidate.failed = true;
            } else if (state_[next] == kUnseen) {
                Visit(next);
            }
        }
        path_.pop_back();
        state_[index] = kDone;
    }

    std::vector<Candidate>& candidates_;
    const std::map<std::string, size_t, std::less<>>& byName_;
    std::vector<ContentError>& errors_;
    std::vector<State> state_;
    std::vector<size_t> path_;
};

// Fails every candidate that depends on a failed one, until nothing changes.
void FailDependents(std::vector<Candidate>& candidates, const std::map<std::string, size_t, std::less<>>& byName,
                    std::vector<ContentError>& errors, bool includeRefs) {
    for (bool changed = true; changed;) {
        changed = false;
        for (Candidate& candidate : candidates) {
            if (candidate.failed) continue;
            auto check = [&](const NamedPointers& dependencies) {
                for (const auto& [name, pointer] : dependencies) {
                    auto it = byName.find(name);
                    if (it == byName.end() || !candidates[it->second].failed) continue;
                    ReportContentError(errors, ContentError{candidate.tpl->GetFile(), pointer,
                                                            "template " + QuoteForMessage(name) + " failed to load"});
                    candidate.failed = true;
                    changed = true;
                }
            };
            check(candidate.placed);
            if (includeRefs) check(candidate.refs);
        }
    }
}

}  // namespace

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry) : registry_(registry) {}

TemplateLibrary::~TemplateLibrary() = default;

const Template* TemplateLibrary::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

ContentResult TemplateLibrary::LoadText(const std::string& file, std::string_view text) {
    std::vector<Source> sources;
    sources.push_back(Source{file, std::string(text), {}});
    return LoadSources(std::move(sources));
}

ContentResult TemplateLibrary::LoadFile(const std::filesystem::path& file) {
    std::vector<Source> sources;
    Source source{file.generic_string(), {}, {}};
    if (auto text = ReadTextFile(file, source.readError)) source.text = std::move(*text);
    sources.push_back(std::move(source));
    return LoadSources(std::move(sources));
}

ContentResult TemplateLibrary::LoadFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    ContentResult result;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        ReportContentError(result.errors, ContentError{folder.generic_string(), "", "no such folder"});
        return result;
    }
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(folder, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        if (it->path().extension() == ".json" && it->is_regular_file(fileError)) files.push_back(it->path());
    }
    if (ec) {
        ReportContentError(result.errors, ContentError{folder.generic_string(), "", "cannot be listed: " + ec.message()});
        return result;
    }
    std::sort(files.begin(), files.end());

    std::vector<Source> sources;
    for (const fs::path& path : files) {
        Source source{path.generic_string(), {}, {}};
        if (auto text = ReadTextFile(path, source.readError)) source.text = std::move(*text);
        sources.push_back(std::move(source));
    }
    return LoadSources(std::move(sources));
}

ContentResult TemplateLibrary::LoadSources(std::vector<Source> sources) {
    ContentResult result;
    std::vector<Candidate> candidates;
    std::map<std::string, size_t, std::less<>> byName;  // candidates that own their name

    // 1. Documents and template names.
    for (const Source& source : sources) {
        auto fail = [&](const std::string& pointer, std::string message) {
            ReportContentError(result.errors, ContentError{source.file, pointer, std::move(message)});
        };
        if (!source.readError.empty()) {
            fail("", source.readError);
            continue;
        }
        std::string parseError;
        std::shared_ptr<const json> document = ParseJsonDocument(source.text, parseError);
        if (!document) {
            fail("", "malformed JSON: " + parseError);
            continue;
        }
        std::vector<std::pair<const json*, std::string>> entries;
        if (document->is_object()) {
            entries.emplace_back(document.get(), "");
        } else if (document->is_array()) {
            for (size_t i = 0; i < document->size(); ++i) entries.emplace_back(&(*document)[i], JsonPointerChild("", i));
        } else {
            fail("", "expected a template object or a list of them, got " + std::string(document->type_name()));
            continue;
        }
        for (const auto& [value, pointer] : entries) {
            if (!value->is_object()) {
                fail(pointer, "expected a template object, got " + std::string(value->type_name()));
                continue;
            }
            auto name = value->find("name");
            if (name == value->end()) {
                fail(pointer, "missing \"name\"");
                continue;
            }
            if (!name->is_string() || name->get_ref<const std::string&>().empty()) {
                fail(pointer + "/name", "expected a template name (a non-empty string)");
                continue;
            }
            const std::string& templateName = name->get_ref<const std::string&>();
            const Template* first = Find(templateName);
            if (!first) {
                auto earlier = byName.find(templateName);
                if (earlier != byName.end()) first = candidates[earlier->second].tpl.get();
            }
            if (first) {
                fail(pointer + "/name",
                     "duplicate template name " + QuoteForMessage(templateName) + " (first loaded from " + first->GetFile() + ")");
                continue;
            }
            Candidate candidate;
            candidate.tpl = std::make_unique<Template>(templateName, source.file, document);
            candidate.value = value;
            candidate.pointer = pointer;
            byName.emplace(templateName, candidates.size());
            candidates.push_back(std::move(candidate));
        }
    }

    auto findTemplate = [&](std::string_view name) -> const Template* {
        if (const Template* loaded = Find(name)) return loaded;
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : candidates[it->second].tpl.get();
    };

    // 2. Object structure; the templates placed in each.
    for (Candidate& candidate : candidates) {
        TemplateParser parser(registry_, candidate.tpl->GetFile(), result.errors, findTemplate);
        candidate.failed = !parser.ParseNode(*candidate.value, candidate.pointer, candidate.tpl->GetRoot(), true);
        candidate.placed = parser.Placed();
    }

    // 3. No template may contain itself; nothing is expanded over a broken structure.
    CycleFinder(candidates, byName, result.errors).Run();
    FailDependents(candidates, byName, result.errors, false);

    // 4. Field values and references, now that every tree they can point into is known.
    for (Candidate& candidate : candidates) {
        if (candidate.failed) continue;
        if (!CheckFields(registry_, candidate.tpl->GetFile(), candidate.tpl->GetRoot(), nullptr, findTemplate,
                         result.errors, candidate.refs)) {
            candidate.failed = true;
        }
    }
    FailDependents(candidates, byName, result.errors, true);

    for (Candidate& candidate : candidates) {
        if (candidate.failed) continue;
        result.loaded.push_back(candidate.tpl->GetName());
        std::string name = candidate.tpl->GetName();
        templates_.emplace(std::move(name), std::move(candidate.tpl));
    }
    return result;
}

GameObject* TemplateLibrary::Instantiate(const Template& source, World& world, GameObject* parent) const {
    if (parent && (parent->IsDestroyed() || &parent->GetWorld() != &world)) {
        Log::Error("[Content] Cannot instantiate " + QuoteForMessage(source.GetName()) + " under " + QuoteForMessage(parent->GetPath()) +
                   (parent->IsDestroyed() ? ", which is destroyed" : ", which belongs to another world"));
        return nullptr;
    }
    World::Batch batch(world);
    InstanceBuilder builder(registry_, world, [this](std::string_view name) { return Find(name); });
    GameObject& root = builder.Build(source.GetRoot(), source.GetFile(), parent);
    builder.WriteFields();
    return &root;
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, World& world, GameObject* parent) const {
    const Template* source = Find(name);
    if (!source) {
        Log::Error("[Content] No template named " + QuoteForMessage(name));
        return nullptr;
    }
    return Instantiate(*source, world, parent);
}

}  // namespace Lumora
