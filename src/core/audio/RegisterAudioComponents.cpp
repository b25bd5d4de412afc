/*
 * Registers the MusicSource type under the name "MusicSource" in the registry passed in.
 */
#include "core/audio/RegisterAudioComponents.h"

#include "core/audio/MusicSource.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<MusicSource>("MusicSource"); }

}  // namespace Lumora
