// What the layer's sound output holds, for tests: PlaySoundA itself tells only
// whether a sound was started.
#pragma once

#include <cstdint>

namespace layer {

// Bytes of samples queued on the audio device and not yet played; 0 when no
// device is open.
uint32_t QueuedSoundBytes();

}  // namespace layer
