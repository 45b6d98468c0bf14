// PlaySoundA over SDL audio, never waiting on the window thread. There the
// name is only opened, without blocking, and kept only if it is a regular
// file of at most kMaxSoundFile bytes: a FIFO, a folder or a device is never
// read. A player thread of its own loads the file, converts it to the
// device's format a piece at a time and queues the pieces no more than
// kQueueAheadMs ahead of what the device plays, so memory stays bounded
// whatever the file. Every call stops the sound that plays, as PlaySoundA
// does; a null name only stops it. Every failure is silent, as SND_NODEFAULT
// asks.
#include "layer/draw.h"
#include "windowmodel.h"
#include "linuxedges.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace layer {
namespace {

// A feedback sound lasts a second or two; this is a minute and a half of CD
// sound. A larger file is not played: loading it would cost its size in memory.
constexpr off_t kMaxSoundFile = 16 << 20;
// How far the queue on the device runs ahead of what it plays.
constexpr Uint32 kQueueAheadMs = 500;
// Bytes of the file's samples converted at a time.
constexpr Uint32 kPieceBytes = 16 << 10;

// Set by the test driver only, once for the process.
SoundObserver soundObserver = nullptr;

// The device, opened by the player thread at its first sound and kept for the
// whole process, across runs of the program. The window thread reads only
// `device`, to stop the sound.
struct AudioOutput {
  std::atomic<SDL_AudioDeviceID> device{0};
  SDL_AudioSpec spec{};  // written before `device`, read by the player thread
};

AudioOutput& Output() {
  static AudioOutput output;
  return output;
}

// What the window thread hands the player thread.
struct Player {
  std::mutex lock;
  std::condition_variable changed;  // a request came, or the player settled
  int pending = -1;                 // the newest request's open file, not yet taken
  unsigned request = 0;             // counts requests and stops; a sound plays for one
  bool working = false;             // the thread loads or queues a sound
  bool started = false;
};

// Never destroyed: its thread waits on it while the process ends.
Player& ThePlayer() {
  static Player* player = new Player;
  return *player;
}

// False also when SDL was shut down since the device was opened (a test may
// run the program more than once).
bool IsOpen(SDL_AudioDeviceID device) {
  return device != 0 && SDL_WasInit(SDL_INIT_AUDIO) != 0 &&
         SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_STOPPED;
}

// SDL's ALSA backend and ALSA's own library are the same one in the process;
// without a sound card ALSA would write its failures to stderr.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On the player thread only. The audio subsystem is started here so sound
// works whether or not the video side has started SDL.
const AudioOutput* OpenAudioOutput() {
  AudioOutput& output = Output();
  if (IsOpen(output.device)) return &output;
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

// With the player's lock held: the sound that plays, or waits to, is dropped.
void StopLocked(Player& p) {
  ++p.request;
  if (p.pending >= 0) close(p.pending);
  p.pending = -1;
  if (SDL_AudioDeviceID device = Output().device) SDL_ClearQueuedAudio(device);
}

bool StillWanted(unsigned request) {
  Player& p = ThePlayer();
  std::lock_guard<std::mutex> held(p.lock);
  return p.request == request;
}

struct WavFile {
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  ~WavFile() { SDL_FreeWAV(samples); }
};

// The whole file, as long as it is now but at most kMaxSoundFile bytes (it
// may have grown since it was opened); takes the descriptor.
std::vector<Uint8> ReadWholeFile(int fd) {
  struct stat st;
  const off_t size = fstat(fd, &st) == 0 ? std::min(st.st_size, kMaxSoundFile) : 0;
  std::vector<Uint8> bytes(static_cast<size_t>(size));
  size_t got = 0;
  ssize_t n;
  while (got < bytes.size() && (n = read(fd, bytes.data() + got, bytes.size() - got)) > 0)
    got += static_cast<size_t>(n);
  close(fd);
  bytes.resize(got);
  return bytes;
}

uint32_t Little32(const Uint8* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void PutLittle32(Uint8* p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = static_cast<Uint8>(v >> (8 * i));
}

// SDL allocates what a chunk's header promises before it reads the chunk,
// and a corrupt or cut file may promise gigabytes: every promise, the RIFF
// chunk's and each chunk's inside it, is cut to the bytes the file holds.
void CutPromisesToFile(std::vector<Uint8>& bytes) {
  if (bytes.size() < 12) return;
  if (Little32(&bytes[4]) > bytes.size() - 8) PutLittle32(&bytes[4], bytes.size() - 8);
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t length = Little32(&bytes[at + 4]);
    const size_t room = bytes.size() - (at + 8);
    if (length > room) {
      length = static_cast<uint32_t>(room);
      PutLittle32(&bytes[at + 4], length);
    }
    at += 8 + length + (length & 1);
  }
}

// Takes the file; false if it is not a WAV that SDL can read.
bool LoadWav(int fd, WavFile* wav) {
  std::vector<Uint8> bytes = ReadWholeFile(fd);
  CutPromisesToFile(bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return false;
  return SDL_LoadWAV_RW(rw, 1, &wav->spec, &wav->samples, &wav->length) != nullptr &&
         wav->length > 0;
}

// Waits while the device holds more than `ahead` bytes; false once the sound
// is no longer wanted.
bool WaitForRoom(SDL_AudioDeviceID device, Uint32 ahead, unsigned request) {
  while (SDL_GetQueuedAudioSize(device) > ahead) {
    if (!StillWanted(request)) return false;
    SDL_Delay(10);
  }
  return true;
}

// Queues one converted piece unless a newer request came: the check and the
// queueing hold the lock that a stop takes, so nothing of a stopped sound
// reaches the device after the stop.
bool QueueIfWanted(SDL_AudioDeviceID device, const Uint8* bytes, int length, unsigned request) {
  Player& p = ThePlayer();
  std::lock_guard<std::mutex> held(p.lock);
  if (p.request != request) return false;
  if (SDL_QueueAudio(device, bytes, static_cast<Uint32>(length)) != 0) return false;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

// Converts the samples a piece at a time and queues them as the device
// plays, until the end or until the sound is no longer wanted.
void QueueConverted(const WavFile& wav, const AudioOutput& output, unsigned request) {
  const SDL_AudioSpec& to = output.spec;
  SDL_AudioStream* stream = SDL_NewAudioStream(wav.spec.format, wav.spec.channels, wav.spec.freq,
                                               to.format, to.channels, to.freq);
  if (stream == nullptr) return;
  const Uint32 bytesPerSecond = to.freq * to.channels * (SDL_AUDIO_BITSIZE(to.format) / 8);
  const Uint32 ahead = bytesPerSecond / 1000 * kQueueAheadMs;
  std::vector<Uint8> piece(4 * kPieceBytes);
  bool wanted = true;
  for (Uint32 given = 0; wanted && given <= wav.length;) {
    const Uint32 length = std::min(kPieceBytes, wav.length - given);
    if (length > 0) SDL_AudioStreamPut(stream, wav.samples + given, static_cast<int>(length));
    else SDL_AudioStreamFlush(stream);
    given += length > 0 ? length : 1;
    int got;
    while (wanted && (got = SDL_AudioStreamGet(stream, piece.data(), static_cast<int>(piece.size()))) > 0)
      wanted = WaitForRoom(output.device, ahead, request) &&
               QueueIfWanted(output.device, piece.data(), got, request);
  }
  SDL_FreeAudioStream(stream);
}

// One request on the player thread: the device first (without one nothing
// is read), then the file, then the samples as the device takes them.
void Play(int fd, unsigned request) {
  const AudioOutput* output = OpenAudioOutput();
  if (output == nullptr) {
    close(fd);
    return;
  }
  WavFile wav;
  if (!LoadWav(fd, &wav) || !StillWanted(request)) return;
  QueueConverted(wav, *output, request);
}

void RunPlayer() {
  Player& p = ThePlayer();
  std::unique_lock<std::mutex> held(p.lock);
  for (;;) {
    p.changed.wait(held, [&] { return p.pending >= 0; });
    const int fd = p.pending;
    const unsigned request = p.request;
    p.pending = -1;
    p.working = true;
    held.unlock();
    Play(fd, request);
    held.lock();
    p.working = false;
    p.changed.notify_all();
  }
}

// The name opened without waiting (a FIFO without a writer would block a
// plain open); -1 unless it is a regular file the player may load.
int OpenSoundFile(const char* name) {
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxSoundFile) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

void ObserveSounds(SoundObserver observer) { soundObserver = observer; }

bool WaitForSoundPlayer(int ms) {
  Player& p = ThePlayer();
  std::unique_lock<std::mutex> held(p.lock);
  return p.changed.wait_for(held, std::chrono::milliseconds(ms),
                            [&] { return !p.working && p.pending < 0; });
}

void StopSoundPlayer(int ms) {
  {
    Player& p = ThePlayer();
    std::lock_guard<std::mutex> held(p.lock);
    StopLocked(p);
  }
  WaitForSoundPlayer(ms);
}

uint32_t QueuedSoundBytes() {
  const SDL_AudioDeviceID device = Output().device;
  return IsOpen(device) ? SDL_GetQueuedAudioSize(device) : 0;
}

}  // namespace layer

using namespace layer;

// Returns at once: TRUE when a regular file went to the player (which may
// still find it no WAV it can play), FALSE when there is nothing to play.
BOOL WINAPI PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
  Player& p = ThePlayer();
  std::lock_guard<std::mutex> held(p.lock);
  StopLocked(p);
  if (sound == nullptr) return TRUE;
  if (soundObserver) soundObserver(sound);
  if ((flags & SND_FILENAME) == 0) return FALSE;  // only files are played, never aliases
  const int fd = OpenSoundFile(sound);
  if (fd < 0) return FALSE;
  p.pending = fd;
  if (!p.started) {
    std::thread(RunPlayer).detach();
    p.started = true;
  }
  p.changed.notify_all();
  return TRUE;
}
