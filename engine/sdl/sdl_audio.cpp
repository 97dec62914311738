/*
 * Starts and stops mixer channels so that they follow the state of a scene's sources. Sync marks
 * each voice unseen, walks the sources, starts, pauses or halts their channels, and then drops the
 * voices no source claimed. Voices remember which channel a source was given, while owners_
 * remembers which source last took each channel. A channel counts as a source's own only when both
 * agree. Clips are decoded on first use and kept in chunks_ until destruction.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {
namespace {

/// While it lives, the process's stderr goes nowhere. The sound libraries
/// print their own lines (a dozen "ALSA lib ..." on a machine without a
/// sound card) while SDL probes its drivers; the game says what matters
/// once, in its own log line.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the old descriptor was saved; otherwise the destructor could not bring
    // stderr back.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Maps 0..1 to the mixer's 0..128, clamping first: 0.5 gives 64, and 1.7 gives 128.
int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio() {
  std::string problem;
  {
    // The inner block restores stderr before the warning below is logged.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem = SDL_GetError();
    } else if (Mix_OpenAudio(audio::AudioClips::kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      problem = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!problem.empty()) {
    Log::Warning("No audio device, the game plays without sound: " + problem);
    return;
  }
  Mix_AllocateChannels(kChannels);
  owners_.assign(kChannels, 0);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  // A constructor that failed has already released what it started, so there is nothing to undo.
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) {
    (void)name;
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (const std::vector<uint8_t>* wav = audio::AudioClips::Find(clip)) {
    SDL_RWops* rw = SDL_RWFromConstMem(wav->data(), int(wav->size()));
    // The 1 makes the loader close rw, even when loading fails.
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Log::Warning("Could not load the sound \"" + clip + "\": " + Mix_GetError());
  } else {
    Log::Warning("Unknown sound \"" + clip + "\"");
  }
  chunks_[clip] = chunk;  // remembered even when missing: warn once
  return chunk;
}

// The mixer may hand a finished voice's channel to another sound, so a remembered number proves
// nothing by itself. A paused channel still counts as playing here.
bool SdlAudio::Owns(uint64_t source, int channel) const {
  return channel >= 0 && channel < int(owners_.size()) && owners_[channel] == source && Mix_Playing(channel);
}

// Takes any free channel. With none free it returns -1 and owners_ stays as it was.
int SdlAudio::Start(uint64_t source, Mix_Chunk* chunk, bool loop) {
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel >= 0 && channel < int(owners_.size())) owners_[channel] = source;
  return channel;
}

int SdlAudio::PlayingChannels() const { return open_ ? Mix_Playing(-1) : 0; }

void SdlAudio::Sync(Scene& scene) {
  if (!open_) return;
  for (auto& [id, voice] : voices_) {
    (void)id;
    voice.seen = false;
  }
  for (AudioSource* source : scene.FindObjectsOfType<AudioSource>(true)) {
    const uint64_t id = source->InstanceId();
    Voice& voice = voices_[id];
    voice.seen = true;
    const bool active = source->IsPlaying() || source->IsPaused();
    if (!active) {
      if (Owns(id, voice.channel)) Mix_HaltChannel(voice.channel);
      voice.channel = -1;
    } else {
      // A new play generation or another clip restarts the voice. A loop that has no channel,
      // perhaps because all 24 were busy, is tried again on each Sync, whereas a one-time sound
      // that ended is not replayed.
      const bool restart = voice.generation != source->PlayGeneration() || voice.clip != source->clip ||
                           (!Owns(id, voice.channel) && source->loop);
      if (restart) {
        if (Owns(id, voice.channel)) Mix_HaltChannel(voice.channel);
        voice.channel = -1;
        // A new channel starts running, so a source that is already paused gets paused by the
        // comparison below.
        voice.paused = false;
        voice.generation = source->PlayGeneration();
        voice.clip = source->clip;
        if (Mix_Chunk* chunk = Chunk(source->clip)) voice.channel = Start(id, chunk, source->loop);
      }
      if (Owns(id, voice.channel)) {
        // Muting sets the volume to 0 and leaves the channel running, so the sound keeps its
        // place.
        Mix_Volume(voice.channel, source->mute ? 0 : MixVolume(source->volume));
        if (source->IsPaused() != voice.paused) {
          if (source->IsPaused()) {
            Mix_Pause(voice.channel);
          } else {
            Mix_Resume(voice.channel);
          }
          voice.paused = source->IsPaused();
        }
      }
    }
    for (const AudioSource::OneShot& shot : source->TakeOneShots()) {
      if (source->mute) continue;
      if (Mix_Chunk* chunk = Chunk(shot.clip)) {
        // Owner 0 detaches the shot from its source, so halting the source's voice leaves it to
        // play out.
        const int channel = Start(0, chunk, false);
        if (channel >= 0) Mix_Volume(channel, MixVolume(source->volume * shot.volumeScale));
      }
    }
  }
  // Voices still unseen belong to sources that are gone from the scene; their sound stops with
  // them.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.seen) {
      if (Owns(it->first, it->second.channel)) Mix_HaltChannel(it->second.channel);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
