/*
 * Lets lifecycle tests check call order: each recorder adds its hooks, prefixed with its tag, to
 * one list shared by several components.
 */
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <string>
#include <vector>

namespace Lumora::Testing {

// Writes "<tag>.<Hook>" for every lifecycle call into a shared journal.
class Recorder : public Component {
public:
    // Held by reference, so the journal must outlive the recorder, which can still report
    // OnDisable and OnDestroy during teardown.
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    std::function<void()> onAwake;
    std::function<void()> onUpdate;
    bool recordFixedUpdate = false;  // off by default: frames of 1/60 s step physics irregularly

protected:
    void Awake() override {
        // Noted before the callback runs, so entries the callback causes come after this one.
        Note("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override {
        // Without the flag, a step that happens to run physics would add entries the test did not
        // expect.
        if (recordFixedUpdate) Note("FixedUpdate");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_.push_back(tag_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

}  // namespace Lumora::Testing
