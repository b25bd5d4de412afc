#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes MusicSource nameable in templates (no authored fields: it plays the clip it is given, or
// the game controller hands it the default library's music).
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace Lumora
