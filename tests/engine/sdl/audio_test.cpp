// The synthesized sounds, the headless AudioSource state, and its playback
// through SDL_mixer (the dummy audio driver in tests).
#include "engine/audio/audio_source.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/audio_clips.h"
#include "engine/headless_app.h"
#include "engine/log_capture.h"
#include "engine/sdl/sdl_audio.h"

namespace {

using namespace engine;
using engine::audio::AudioClips;

// Sound is followed here from bytes to mixer. The clips are read as raw WAV data, the source's
// play state is checked against the app's simulated time without a device, and the mixer is then
// synced with a scene and its busy channels counted. In the mixer tests a source is changed first
// and Sync called after it, since that call is what hands the scene's state over. Numbers are put
// together byte by byte, lowest first, so the result does not depend on the machine's byte order.
uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
// Samples are 16 bits wide and follow a 44-byte header, so sample 3 is in bytes 50 and 51. The
// cast restores the sign: two bytes of 255 give -1.
int16_t Sample(const std::vector<uint8_t>& wav, std::size_t i) {
  return int16_t(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8));
}

TEST(AudioClips, EveryClipIsAValidAudibleWav) {
  for (const std::string& name : AudioClips::Names()) {
    const std::vector<uint8_t>* wav = AudioClips::Find(name);
    ASSERT_NE(wav, nullptr) << name;
    // Must hold before the fixed offsets below are read, hence an assertion that ends the test.
    ASSERT_GT(wav->size(), 44u) << name;
    EXPECT_EQ(std::memcmp(wav->data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav->data() + 8, "WAVE", 4), 0);
    // In this header layout byte 24 starts the sample rate and byte 40 the size of the sample
    // data.
    EXPECT_EQ(U32(*wav, 24), uint32_t(AudioClips::kSampleRate));
    const uint32_t dataBytes = U32(*wav, 40);
    EXPECT_EQ(dataBytes + 44, wav->size()) << name;
    // Two bytes per sample on a single channel, so half the byte count is the number of samples.
    EXPECT_NEAR(AudioClips::DurationSeconds(name), dataBytes / 2.0 / AudioClips::kSampleRate, 1e-9);
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (std::size_t i = 0; i < dataBytes / 2; ++i) peak = std::max(peak, std::abs(int(Sample(*wav, i))));
    EXPECT_GT(peak, 3000) << name << " is audible";
    EXPECT_LE(peak, 32000) << name << " stays below full scale";
  }
  EXPECT_EQ(AudioClips::Find("nope"), nullptr);
  EXPECT_EQ(AudioClips::DurationSeconds("nope"), 0.0);
}

TEST(AudioClips, TheMusicLoopsWithoutAClick) {
  const std::vector<uint8_t>& wav = *AudioClips::Find(AudioClips::kMusic);
  const std::size_t n = (wav.size() - 44) / 2;
  // 32 beats at 132 a minute, about 14.55 seconds.
  EXPECT_NEAR(AudioClips::DurationSeconds(AudioClips::kMusic), 8 * 4 * 60.0 / 132, 0.01);
  // The step from the last sample back to the first is like any other step.
  int largest = 0;
  for (std::size_t i = 1; i < n; ++i) largest = std::max(largest, std::abs(Sample(wav, i) - Sample(wav, i - 1)));
  // The largest step inside the clip is the limit, since a bigger jump at the wrap would be heard
  // as a click on every pass.
  EXPECT_LE(std::abs(Sample(wav, 0) - Sample(wav, n - 1)), largest);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource& Source(const std::string& clip, bool loop = false) {
    auto& s = app.GetScene().CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  HeadlessApp app;
};

TEST_F(AudioSourceTest, PlayPauseStopAndTheEndOfAClip) {
  AudioSource& s = Source(AudioClips::kScore);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  // The generation number separates a restart from a resume: Play raises it, UnPause leaves it
  // alone.
  const uint64_t generation = s.PlayGeneration();
  EXPECT_TRUE(s.IsPlaying());
  app.RunFrames(6);
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(s.IsPaused());
  const double at = s.PlaybackTime();
  app.RunFrames(30);
  EXPECT_DOUBLE_EQ(s.PlaybackTime(), at) << "paused time does not count";
  s.UnPause();
  EXPECT_EQ(s.PlayGeneration(), generation) << "unpausing continues, it does not restart";
  // Some frames were already played before the pause, so a further full clip length is sure to
  // pass the end.
  app.Advance(AudioClips::DurationSeconds(AudioClips::kScore));
  EXPECT_FALSE(s.IsPlaying()) << "a clip that is not looped ends by itself";
  s.Play();
  EXPECT_GT(s.PlayGeneration(), generation);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(s.PlaybackTime(), 0.0);
}

TEST_F(AudioSourceTest, LoopsKeepPlayingAndMuteOnlySilences) {
  AudioSource& music = Source(AudioClips::kMusic, true);
  music.volume = 0.5f;
  music.Play();
  music.mute = true;
  EXPECT_TRUE(music.IsPlaying()) << "muted music keeps its place";
  EXPECT_FLOAT_EQ(music.EffectiveVolume(), 0.0f);
  // One and a half lengths carry the music past its end once; the time must then wrap to a place
  // within the clip instead of growing on.
  app.Advance(AudioClips::DurationSeconds(AudioClips::kMusic) * 1.5);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_LT(music.PlaybackTime(), AudioClips::DurationSeconds(AudioClips::kMusic));
  music.mute = false;
  EXPECT_FLOAT_EQ(music.EffectiveVolume(), 0.5f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsAgain) {
  GameObject& o = app.GetScene().CreateObject("jukebox");
  // Made inactive before the component is added, so that the clip and playOnAwake are set by the
  // time the source wakes.
  o.SetActive(false);
  auto& s = o.AddComponent<AudioSource>();
  s.clip = AudioClips::kMusic;
  s.loop = true;
  s.playOnAwake = true;
  EXPECT_FALSE(s.IsPlaying()) << "asleep until its object is active";
  o.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  o.SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  // playOnAwake applies again on a later activation, not just on the first.
  o.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  // Copying takes over settings such as the clip but not the running playback.
  const AudioSource copy(s);
  EXPECT_FALSE(copy.IsPlaying()) << "a copy starts stopped";
  EXPECT_EQ(copy.clip, s.clip);
}

TEST_F(AudioSourceTest, OneShotsWaitForTheBackendAndDoNotPileUp) {
  AudioSource& s = Source("");
  // Odd turns ask for the tap, so the last of the 20 requests (i = 19) is a tap. Finding it at the
  // back shows that the queue drops its oldest entries when full.
  for (int i = 0; i < 20; ++i) s.PlayOneShot(i % 2 ? AudioClips::kTap : AudioClips::kScore);
  const auto shots = s.TakeOneShots();
  EXPECT_EQ(shots.size(), AudioSource::kMaxQueuedOneShots);
  EXPECT_EQ(shots.back().clip, AudioClips::kTap) << "the newest are kept";
  // Taking the shots empties the queue, so no shot is handed out twice.
  EXPECT_TRUE(s.TakeOneShots().empty());
}

TEST_F(AudioSourceTest, TheMixerFollowsTheSources) {
  SdlAudio mixer;
  if (!mixer.Available()) GTEST_SKIP() << "no audio driver here";
  AudioSource& music = Source(AudioClips::kMusic, true);
  music.Play();
  mixer.Sync(app.GetScene());
  EXPECT_EQ(mixer.PlayingChannels(), 1);
  music.PlayOneShot(AudioClips::kCrash);
  mixer.Sync(app.GetScene());
  // The one-shot gets a channel of its own beside the looping music, which is why stopping the
  // source later frees just one.
  EXPECT_EQ(mixer.PlayingChannels(), 2);
  music.Stop();
  mixer.Sync(app.GetScene());
  EXPECT_EQ(mixer.PlayingChannels(), 1) << "the one-shot plays on";
  Destroy(music.GetGameObject());
  // The frame lets the destruction take effect before the mixer looks at the scene again.
  app.RunFrame();
  mixer.Sync(app.GetScene());
  // A real wait, because the mixer plays in real time and not in the app's simulated time.
  SDL_Delay(700);  // the crash effect ends by itself
  EXPECT_EQ(mixer.PlayingChannels(), 0);
}

TEST(SdlAudio, WithoutADeviceTheGameStaysSilentWithOneWarning) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because setenv may invalidate the pointer from getenv; after this, previous
  // serves only to tell whether the variable was set.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Created before the mixer, so a warning logged while the device is being opened is counted.
  LogCapture log;
  {
    SdlAudio mixer;
    EXPECT_FALSE(mixer.Available());
    HeadlessApp app;
    auto& s = app.GetScene().CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = AudioClips::kMusic;
    s.Play();
    mixer.Sync(app.GetScene());  // harmless
    EXPECT_EQ(mixer.PlayingChannels(), 0);
  }
  // One warning covers both the failed opening and the later Sync with a playing source.
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("without sound"));
  // The environment belongs to the whole process, so it is put back for the tests that run
  // afterwards.
  if (previous) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
