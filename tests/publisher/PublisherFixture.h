#pragma once

#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/host/RecordingHostBridge.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "publisher/RegisterPublisherComponents.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>


namespace Lumora::Testing {

// A headless engine on its own content and data folders, with a host the test chooses (a
// recording one by default) and a screen canvas to put controls on.
class PublisherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "content" / "settings");
        std::filesystem::create_directories(root_ / "data");
    }

    void TearDown() override {
        engine.reset();
    }

    // settings/Host.json of the content folder, before Start.
    void WriteHostSettings(const std::string& text) { WriteContent("settings/Host.json", text); }
    // A file of the content folder (folders made as needed), before Start.
    void WriteContent(const std::string& relativePath, const std::string& text) {
        const std::filesystem::path path = root_ / "content" / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::filesystem::path ContentFolder() const { return root_ / "content"; }

    // A new engine (a new run of the game on the same data folder) with `host`, or a recording
    // one; the other back ends are those of `backends` (its host is ignored), else the defaults.
    void Start(std::unique_ptr<IHostBridge> host = nullptr, EngineBackends backends = {}) {
        engine.reset();
        if (!host) {
            auto recording = std::make_unique<RecordingHostBridge>();
            recorder = recording.get();
            host = std::move(recording);
        } else {
            recorder = dynamic_cast<RecordingHostBridge*>(host.get());
        }
        EngineSettings settings;
        settings.contentFolder = root_ / "content";
        settings.dataFolder = root_ / "data";
        backends.host = std::move(host);
        engine = std::make_unique<Engine>(settings, std::move(backends));
        RegisterPublisherComponents(engine->GetRegistry());
        engine->RegisterEngineComponents();
        canvas = &GetWorld().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }

    World& GetWorld() { return engine->GetWorld(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->StepFrame();
    }

    // A clickable control on the canvas: a 300 x 120 button at `offset` from the centre.
    GameObject& MakeButton(const std::string& name, GameObject* parent = nullptr, Vec2 offset = {}) {
        GameObject& object = GetWorld().CreateObject(name, parent ? parent : canvas);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({300.0f, 120.0f});
        rect.SetAnchoredPosition(offset);
        object.AddComponent<Image>();
        object.AddComponent<Button>();
        return object;
    }

    // Builds an authored object (template JSON) under the canvas, as a layout would. Each comes
    // from a library of its own, so that tests may reuse names.
    GameObject& Build(const std::string& objectJson, GameObject* parent = nullptr) {
        TemplateLibrary library(engine->GetRegistry());
        ContentResult loaded = library.LoadText("layout.json", objectJson);
        EXPECT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors.front().ToString());
        GameObject* built =
            loaded.loaded.empty() ? nullptr : library.Instantiate(loaded.loaded.front(), GetWorld(), parent ? parent : canvas);
        return built ? *built : GetWorld().CreateObject("<not built>");
    }

    std::unique_ptr<Engine> engine;
    RecordingHostBridge* recorder = nullptr;
    GameObject* canvas = nullptr;

private:
    const ScratchFolder scratch_{"publisher"};  // TearDown ends the engine before it goes
    const std::filesystem::path root_ = scratch_.Path();
};

}  // namespace Lumora::Testing
