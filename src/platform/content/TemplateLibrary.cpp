/*
 * Loads JSON templates in batches and builds instances from them. Text, a file or a folder becomes
 * a list of sources for LoadSources, which creates candidates, parses their structure, walks their
 * placements for cycles and depth, checks their fields and moves the survivors into templates_.
 * During a load a candidate is known by its index in one vector, which byName, the walk and the
 * failure pass share. Failure spreads to dependents twice: along placements before the fields are
 * checked, and along template references too once these are collected.
 */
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
using ByName = std::map<std::string, size_t, std::less<>>;

// A template of the load in progress, until it is accepted or dropped.
struct Candidate {
    // Held by pointer so that its address stays the same when the candidate vector grows and when
    // ownership passes to templates_; pointers handed out by the load's findTemplate rely on that.
    std::unique_ptr<Template> tpl;
    // Points into the document that `tpl` keeps alive.
    const json* value = nullptr;
    std::string pointer;
    bool failed = false;
    int ownDepth = 0;                                // its deepest node, placements not followed
    std::vector<TemplateParser::Placement> placed;  // templates its nodes place
    NamedPointers refs;                              // templates its TemplateRef fields name
};

// One walk over the templates of a load along their placements, depth first and with a stack of
// its own (a chain of thousands of templates must not exhaust the real one): a template that
// places itself, directly or through others, is a cycle; once every template it places is done,
// its nesting depth is known.
class PlacementWalk {
public:
    // findLoaded: the templates of earlier loads.
    PlacementWalk(std::vector<Candidate>& candidates, const ByName& byName,
                  std::function<const Template*(std::string_view)> findLoaded, std::vector<ContentError>& errors)
        : candidates_(candidates),
          byName_(byName),
          findLoaded_(std::move(findLoaded)),
          errors_(errors),
          state_(candidates.size(), kUnseen),
          doomed_(candidates.size(), false) {}

    // Tries every candidate as a starting point, since no single one need reach all the others.
    // Those already reached from an earlier start are skipped, so each is entered once.
    void Run() {
        for (size_t i = 0; i < candidates_.size(); ++i) {
            if (state_[i] == kUnseen) Walk(i);
        }
    }

private:
    // kOnPath marks exactly the candidates on the current path, so meeting one again means a
    // cycle. kDone means the nesting depth is set and can be used by whoever places it.
    enum State { kUnseen, kOnPath, kDone };
    struct Step {
        size_t index;
        size_t next = 0;  // the next placement to follow
    };

    // With A placing B and B placing A, the path grows to A, B; B's placement then finds A on the
    // path, "A -> B -> A" is reported and B is marked failed. A is only doomed here, and
    // FailDependents fails it later because it places B.
    void Walk(size_t first) {
        std::vector<Step> path;
        Enter(first, path);
        while (!path.empty()) {
            Step& step = path.back();
            Candidate& candidate = candidates_[step.index];
            if (step.next == candidate.placed.size()) {
                Finish(step.index);
                path.pop_back();
                continue;
            }
            // `next` moves on before Enter is called, because Enter's push_back may reallocate the
            // path and leave `step` dangling. On return to this template the walk resumes at the
            // following placement.
            const TemplateParser::Placement& placement = candidate.placed[step.next++];
            auto it = byName_.find(placement.name);
            if (it == byName_.end()) continue;  // an earlier load's template cannot lead back here
            const size_t next = it->second;
            if (state_[next] == kOnPath) {
                ReportCycle(path, next, candidate, placement);
            } else if (state_[next] == kUnseen) {
                Enter(next, path);
            }
        }
    }

    void Enter(size_t index, std::vector<Step>& path) {
        state_[index] = kOnPath;
        path.push_back(Step{index});
    }

    void ReportCycle(const std::vector<Step>& path, size_t back, Candidate& candidate,
                     const TemplateParser::Placement& placement) {
        // A long cycle is named by its ends: spelt out, many cycles over one long path would cost
        // the path's length each.
        constexpr ptrdiff_t kShownAtEachEnd = 8;
        std::string cycle;
        // `back` is in state kOnPath, so the search finds it; the steps before it lead to the
        // cycle but are not part of it.
        auto start = std::find_if(path.begin(), path.end(), [back](const Step& step) { return step.index == back; });
        for (auto step = start; step != path.end(); ++step) {
            const ptrdiff_t fromStart = step - start;
            const ptrdiff_t fromEnd = path.end() - step;
            // A cycle of 20 templates shows steps 0 to 7, one "..." at step 8, and steps 12 to 19,
            // where fromEnd has dropped to 8. Up to 16 templates are written out in full.
            if (fromStart >= kShownAtEachEnd && fromEnd > kShownAtEachEnd) {
                if (fromStart == kShownAtEachEnd) cycle += "... -> ";
                continue;
            }
            cycle += candidates_[step->index].tpl->GetName() + " -> ";
        }
        cycle += placement.name;
        ReportContentError(errors_, ContentError{candidate.tpl->GetFile(), placement.pointer, "template cycle: " + cycle});
        candidate.failed = true;
    }

    // Every template this one places is done (or closes a cycle, which failed it).
    void Finish(size_t index) {
        state_[index] = kDone;
        Candidate& candidate = candidates_[index];
        // Starts from the template's own nodes, so `deepest` stays null when no placement goes
        // deeper than they do.
        int depth = candidate.ownDepth;
        const TemplateParser::Placement* deepest = nullptr;
        bool placesFailed = false;  // then it fails with them, and says so
        for (const TemplateParser::Placement& placement : candidate.placed) {
            const Template* placed = nullptr;
            if (auto it = byName_.find(placement.name); it != byName_.end()) {
                if (state_[it->second] != kDone) continue;  // a cycle, reported
                placed = candidates_[it->second].tpl.get();
                placesFailed = placesFailed || doomed_[it->second];
            }
            const int placedDepth = placed ? placed->GetNestingDepth() : LoadedDepth(placement.name);
            // A placement at depth 1 of a template with nesting depth 3 gives 1 + 1 + 3 = 5; with
            // an own depth of 2, the result is 5.
            if (placement.depth + 1 + placedDepth > depth) {
                depth = placement.depth + 1 + placedDepth;
                deepest = &placement;
            }
        }
        candidate.tpl->SetNestingDepth(depth);
        doomed_[index] = candidate.failed || placesFailed;
        // A doomed template gets no depth error, as it already fails for another reason. One that
        // is too deep becomes doomed in turn, so the templates placing it do not repeat the
        // message for the same nesting.
        if (depth > TemplateParser::kMaxNodeDepth && deepest && !doomed_[index]) {
            ReportContentError(errors_, ContentError{candidate.tpl->GetFile(), deepest->pointer,
                                                     "objects and placed templates nested deeper than " +
                                                         std::to_string(TemplateParser::kMaxNodeDepth) + " levels through " +
                                                         QuoteForMessage(deepest->name)});
            candidate.failed = true;
            doomed_[index] = true;
        }
    }

    int LoadedDepth(std::string_view name) const {
        const Template* loaded = findLoaded_(name);
        // A name known neither to this load nor to an earlier one adds no depth of its own.
        return loaded ? loaded->GetNestingDepth() : 0;
    }

    std::vector<Candidate>& candidates_;
    const ByName& byName_;
    std::function<const Template*(std::string_view)> findLoaded_;
    std::vector<ContentError>& errors_;
    std::vector<State> state_;
    std::vector<bool> doomed_;  // failed, or places one that failed: it fails with them
};

// Fails every candidate that depends on a failed one, in one pass over the dependencies: each
// newly failed candidate names every failed template it depends on.
void FailDependents(std::vector<Candidate>& candidates, const ByName& byName, std::vector<ContentError>& errors,
                    bool includeRefs) {
    const size_t count = candidates.size();
    // The dependencies reversed: for each candidate, the ones that need it. An index may appear
    // twice when a template is named twice, which the `failed` test below absorbs.
    std::vector<std::vector<size_t>> dependents(count);
    auto forEachDependency = [&](const Candidate& candidate, auto&& visit) {
        for (const TemplateParser::Placement& placement : candidate.placed) visit(placement.name, placement.pointer);
        if (includeRefs) {
            for (const auto& [name, pointer] : candidate.refs) visit(name, pointer);
        }
    };
    for (size_t i = 0; i < count; ++i) {
        forEachDependency(candidates[i], [&](const std::string& name, const std::string&) {
            if (auto it = byName.find(name); it != byName.end()) dependents[it->second].push_back(i);
        });
    }
    // Remembers who had failed on entry: those have had their errors reported and must not get a
    // second round of messages.
    std::vector<bool> failedBefore(count);
    std::vector<size_t> queue;
    for (size_t i = 0; i < count; ++i) {
        failedBefore[i] = candidates[i].failed;
        if (candidates[i].failed) queue.push_back(i);
    }
    // The queue grows during the loop, hence an index and not an iterator. A candidate is queued
    // only when it is first marked failed, so the loop ends even if references form a ring.
    for (size_t head = 0; head < queue.size(); ++head) {
        for (size_t dependent : dependents[queue[head]]) {
            if (candidates[dependent].failed) continue;
            candidates[dependent].failed = true;
            queue.push_back(dependent);
        }
    }
    // Messages wait until the spread is complete, so that each one sees the final state. If A
    // places B, B places C and C failed, B reports C and A reports B.
    for (size_t i = 0; i < count; ++i) {
        if (failedBefore[i] || !candidates[i].failed) continue;
        forEachDependency(candidates[i], [&](const std::string& name, const std::string& pointer) {
            auto it = byName.find(name);
            if (it == byName.end() || !candidates[it->second].failed) return;
            ReportContentError(errors, ContentError{candidates[i].tpl->GetFile(), pointer,
                                                    "template " + QuoteForMessage(name) + " failed to load"});
        });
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
    // On failure the text stays empty and readError travels with the source; LoadSources looks at
    // it before parsing and reports it under the file's name.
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
    // Errors arrive through `ec` and not as exceptions. One ends the loop, and the test below then
    // returns without loading the files found so far.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        // Separate from `ec`, so that trouble with one entry does not end the listing.
        std::error_code fileError;
        if (it->is_regular_file(fileError)) {
            files.push_back(it->path());
            continue;
        }
        // Named like a template file but not one: whatever it should have held is missing.
        ReportContentError(result.errors, ContentError{it->path().generic_string(), "",
                                                       it->is_directory(fileError) ? "a folder, not a template file"
                                                                                   : "not a regular file"});
        // Keeps the walk out of a folder named like a template file; it has been reported as a
        // whole.
        if (it->is_directory(fileError)) it.disable_recursion_pending();
    }
    if (ec) {
        ReportContentError(result.errors, ContentError{folder.generic_string(), "", "cannot be listed: " + ec.message()});
        return result;
    }
    // Directory order is unspecified. Sorting fixes which of two files with the same template name
    // comes first and wins, and the order of the messages.
    std::sort(files.begin(), files.end());

    std::vector<Source> sources;
    for (const fs::path& path : files) {
        Source source{path.generic_string(), {}, {}};
        if (auto text = ReadTextFile(path, source.readError)) source.text = std::move(*text);
        sources.push_back(std::move(source));
    }
    ContentResult loaded = LoadSources(std::move(sources));
    // Puts the problems of the listing ahead of those found in the files.
    loaded.errors.insert(loaded.errors.begin(), result.errors.begin(), result.errors.end());
    return loaded;
}

ContentResult TemplateLibrary::LoadSources(std::vector<Source> sources) {
    ContentResult result;
    std::vector<Candidate> candidates;
    // Maps a name to an index in `candidates`. Failed candidates stay in it, so that their
    // dependents can be traced.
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
        JsonParseError parseError;
        std::shared_ptr<const json> document = ParseJsonDocument(source.text, parseError);
        if (!document) {
            fail(parseError.pointer, "malformed JSON: " + parseError.message);
            continue;
        }
        // Each template value with its JSON pointer; a file holding a single object uses the empty
        // pointer, the document's root.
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
            // Templates of earlier loads take precedence, then the first in this load. A later
            // duplicate is reported and dropped before it becomes a candidate, and the one that
            // holds the name is untouched.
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
            // Templates from one file share its document, which lives until the last of them is
            // gone.
            candidate.tpl = std::make_unique<Template>(templateName, source.file, document);
            candidate.value = value;
            candidate.pointer = pointer;
            // Must precede the push_back: the size before it is the index the new candidate will
            // get.
            byName.emplace(templateName, candidates.size());
            candidates.push_back(std::move(candidate));
        }
    }

    // Also finds candidates that are not parsed yet or have failed, so templates may name each
    // other in any order and across files.
    auto findTemplate = [&](std::string_view name) -> const Template* {
        if (const Template* loaded = Find(name)) return loaded;
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : candidates[it->second].tpl.get();
    };

    // 2. Object structure; the templates placed in each.
    for (Candidate& candidate : candidates) {
        TemplateParser parser(registry_, candidate.tpl->GetFile(), result.errors, findTemplate);
        candidate.failed = !parser.ParseNode(*candidate.value, candidate.pointer, candidate.tpl->GetRoot(), true);
        // Taken over even when parsing failed, so the walk and the failure pass still see the
        // placements that were recorded.
        candidate.placed = parser.Placed();
        candidate.ownDepth = parser.MaxDepth();
    }

    // 3. No template may contain itself or nest without bound; nothing is expanded over a
    // broken structure.
    PlacementWalk(candidates, byName, [this](std::string_view name) { return Find(name); }, result.errors).Run();
    // Only placements count here, since `refs` stays empty until step 4. It also takes templates
    // that place a broken one out of the field checks.
    FailDependents(candidates, byName, result.errors, false);

    // 4. Field values and references, now that every tree they can point into is known.
    for (Candidate& candidate : candidates) {
        if (candidate.failed) continue;
        if (!CheckFields(registry_, candidate.tpl->GetFile(), candidate.tpl->GetRoot(), nullptr, findTemplate,
                         result.errors, candidate.refs)) {
            candidate.failed = true;
        }
    }
    // A template whose fields name a failed one now fails with it, including when the named one
    // had already dropped out in step 3.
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
    // A null parent is accepted. A destroyed parent or one from another world is refused before
    // anything is created, so a null result leaves the world without a partial instance.
    if (parent && (parent->IsDestroyed() || &parent->GetWorld() != &world)) {
        Log::Error("[Content] Cannot instantiate " + QuoteForMessage(source.GetName()) + " under " + QuoteForMessage(parent->GetPath()) +
                   (parent->IsDestroyed() ? ", which is destroyed" : ", which belongs to another world"));
        return nullptr;
    }
    // Stays open until the return, so that objects wake with their fields already written.
    World::Batch batch(world);
    InstanceBuilder builder(registry_, world, [this](std::string_view name) { return Find(name); });
    // Builds the whole tree first; WriteFields follows because a reference may point at an object
    // created later than its owner.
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
