#pragma once

#include "core/save/BaseSaveWrapper.h"
#include "core/save/GlobalSave.h"
#include "core/save/ISaveObject.h"
#include "core/save/NameHash.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace Lumora {

// Owns every save record from its first request to the end of the engine and writes them all to
// the one save file in the engine's data folder. Each engine has its own save system; the static
// calls reach the current engine's (Engine::Current). The thread that runs the engine only,
// except the background write, which works on bytes encoded on that thread.
class SaveController {
public:
    static constexpr const char* SAVE_FILE_NAME = "save";
    // Beside the save file, each under the first free one of NAME, NAME.2, NAME.3...: every file
    // that could not be read (moved there), and every file read whose record text was not UTF-8
    // (a copy, kept before the next write repairs the text).
    static constexpr const char* UNREADABLE_FILE_NAME = "save.unreadable";
    static constexpr const char* NOT_UTF8_FILE_NAME = "save.not-utf8";

    // Deletes the temporary files that interrupted writes left in the data folder, loads the save
    // file (or starts a clear save) and marks the save as loaded. overrideTime -1 takes the time
    // base from the time source. A second call while loaded does nothing.
    static void Init(float autoSaveDelay, bool clearSave, float overrideTime = -1.0f);

    // The one record of this name (or hash) for the engine's life, created on first request from
    // its stored JSON or with its construction defaults. Nothing before Init, or when the hash
    // already belongs to a record of another type.
    template <typename T>
    static T* GetSaveObject(std::string_view uniqueName) {
        return GetSaveObject<T>(NameHash(uniqueName));
    }
    template <typename T>
    static T* GetSaveObject(int32_t hash) {
        static_assert(std::is_base_of_v<ISaveObject, T> && std::is_default_constructible_v<T>);
        ISaveObject* record = FindOrCreate(hash, [] { return std::unique_ptr<ISaveObject>(new T()); });
        if (!record) return nullptr;
        T* typed = dynamic_cast<T*>(record);
        if (!typed) ReportTypeMismatch(hash);
        return typed;
    }

    static void MarkAsSaveIsRequired();
    // Writes every record requested in this run, if forceSave or a save is required. With
    // useThreads (and a wrapper that allows it) the file is written in the background; the
    // flush and the encoding always happen here, so records may change right after the call.
    // "Game is saved!" is logged once the file is written (for a background write: on the next
    // Tick, Save or WaitForPendingWrite); a failed write is logged and keeps the save required.
    // A save the file cannot hold (SaveFileCodec's limits, which the reader applies too) is not
    // written at all: the file keeps the last save, the error is logged once and the save stays
    // required.
    static void Save(bool forceSave, bool useThreads);

    // Blocks until the background write (if any) has finished, and reports it.
    static void WaitForPendingWrite();

    static bool IsSaveLoaded();
    static bool IsSaveRequired();
    // The loaded save; nothing before Init.
    static const GlobalSave* GetGlobalSave();

    // Invoked once the save file has been loaded (not for a clear save); nothing clears it.
    static void SetOnSaveLoaded(std::function<void()> callback);

    // Hooks for the engine loop.
    // The running time of the program in seconds; default: a steady clock from the save
    // system's first use.
    static void SetTimeSource(std::function<float()> source);
    // The wall clock for lastExitTime; default: the system clock in the local time zone.
    static void SetClock(std::function<BinaryDateTime()> clock);
    // Called by Init where the engine object that forwards Tick, focus loss and quit is made.
    static void SetCallbackReceiverFactory(std::function<void()> factory);
    // Each frame, with scaled (game) time: runs the auto-save countdown, reports finished
    // background writes.
    static void Tick(float scaledDeltaSeconds);
    static void OnApplicationFocusLost();
    // Lets a background write finish before the process ends.
    static void OnApplicationQuit();

private:
    static ISaveObject* FindOrCreate(int32_t hash, std::unique_ptr<ISaveObject> (*create)());
    static void ReportTypeMismatch(int32_t hash);
};

}  // namespace Lumora
