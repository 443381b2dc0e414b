// The installed back end and the overall volume.
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

// Never destroyed: sources torn down during static destruction still reach a
// back end. A real device is closed by Audio::Shutdown (or by process exit).
std::unique_ptr<AudioBackend>& Installed() {
    static auto* backend = new std::unique_ptr<AudioBackend>(std::make_unique<NullAudioBackend>());
    return *backend;
}

}  // namespace

AudioBackend& Audio::backend() { return *Installed(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    auto& slot = Installed();
    slot->StopAll();
    slot = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    slot->SetMasterVolume(volume_);
}

void Audio::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    backend().SetMasterVolume(volume_);
}

}  // namespace engine
