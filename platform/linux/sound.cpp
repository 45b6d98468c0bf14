// PlaySoundA over SDL audio: the WAV file is loaded by name from the current
// directory, converted to the device's format and queued in place of whatever
// still plays. Every failure is silent, as SND_NODEFAULT asks.
#include "layer/draw.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstring>

namespace layer {
namespace {

// Set by the test driver only, once for the process.
SoundObserver soundObserver = nullptr;

struct AudioOutput {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec spec{};
};

// The device stays open for the whole process, across runs of the program.
AudioOutput& Output() {
  static AudioOutput output;
  return output;
}

// False also when SDL was shut down since the device was opened (a test may
// run the program more than once).
bool IsOpen(const AudioOutput& output) {
  return output.device != 0 && SDL_WasInit(SDL_INIT_AUDIO) != 0 &&
         SDL_GetAudioDeviceStatus(output.device) != SDL_AUDIO_STOPPED;
}

// SDL's ALSA backend and ALSA's own library are the same one in the process;
// without a sound card ALSA would write its failures to stderr.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Opened at the first sound and kept; the audio subsystem is started here so
// sound works whether or not the video side has started SDL.
const AudioOutput* OpenAudioOutput() {
  AudioOutput& output = Output();
  if (IsOpen(output)) return &output;
  output.device = 0;
  snd_lib_error_set_handler(IgnoreAlsaError);
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  output.device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &output.spec, SDL_AUDIO_ALLOW_ANY_CHANGE);
  return output.device != 0 ? &output : nullptr;
}

struct WavFile {
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  ~WavFile() { SDL_FreeWAV(samples); }
};

// False if the file is missing or not a WAV that SDL can read.
bool LoadWav(const char* file, WavFile* wav) {
  return SDL_LoadWAV(file, &wav->spec, &wav->samples, &wav->length) != nullptr &&
         wav->length > 0;
}

// The samples in the device's format; empty if SDL cannot convert them.
std::vector<Uint8> ConvertFor(const WavFile& wav, const SDL_AudioSpec& device) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.spec.format, wav.spec.channels, wav.spec.freq, device.format,
                        device.channels, device.freq) < 0) {
    return {};
  }
  std::vector<Uint8> samples(static_cast<size_t>(wav.length) * cvt.len_mult);
  std::memcpy(samples.data(), wav.samples, wav.length);
  if (cvt.needed == 0) {
    samples.resize(wav.length);
    return samples;
  }
  cvt.buf = samples.data();
  cvt.len = static_cast<int>(wav.length);
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  samples.resize(static_cast<size_t>(cvt.len_cvt));
  return samples;
}

}  // namespace

void ObserveSounds(SoundObserver observer) { soundObserver = observer; }

uint32_t QueuedSoundBytes() {
  return IsOpen(Output()) ? SDL_GetQueuedAudioSize(Output().device) : 0;
}

}  // namespace layer

using namespace layer;

// Always asynchronous: the samples are queued and the call returns. A null
// name stops the sound that plays.
BOOL WINAPI PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
  if (sound == nullptr) {
    if (IsOpen(Output())) SDL_ClearQueuedAudio(Output().device);
    return TRUE;
  }
  if (soundObserver) soundObserver(sound);
  if ((flags & SND_FILENAME) == 0) return FALSE;  // only files are played, never aliases

  WavFile wav;
  if (!LoadWav(sound, &wav)) return FALSE;
  const AudioOutput* output = OpenAudioOutput();
  if (output == nullptr) return FALSE;
  const std::vector<Uint8> samples = ConvertFor(wav, output->spec);
  if (samples.empty()) return FALSE;
  SDL_ClearQueuedAudio(output->device);
  if (SDL_QueueAudio(output->device, samples.data(), static_cast<Uint32>(samples.size())) != 0) {
    return FALSE;
  }
  SDL_PauseAudioDevice(output->device, 0);
  return TRUE;
}
