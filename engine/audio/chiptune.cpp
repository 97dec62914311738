/*
 * Synthesizes the music and effects sample by sample. Each public method creates a Bus, lets
 * voices add floats into it at sample offsets, and calls Finish to limit and convert the mix.
 * Pitched voices accumulate phase in cycles, and envelopes shape their loudness. Nothing here is
 * random: the noise generator starts from a fixed state, so the same sample rate and call order
 * give the same samples.
 */
#include "engine/audio/chiptune.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

constexpr double kTau = 6.283185307179586;

// Note 69 is 440 Hz and each 12 notes double the frequency, so note 81 gives 880 Hz.
double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A float mix bus; voices add into it and Finish converts to 16-bit. A
// looping bus folds what rings past its end back onto its start, as the
// sound would when the loop plays again, so the seam is inaudible.
class Bus {
 public:
  Bus(int sampleRate, double seconds, bool loops = false)
      : rate_(sampleRate), loops_(loops), samples_(std::size_t(std::ceil(seconds * sampleRate)), 0.0f) {}

  int Rate() const { return rate_; }
  std::size_t Size() const { return samples_.size(); }
  void Add(std::size_t i, float v) {
    // Past the end, a plain bus drops the sample and a looping one wraps it: with size 100, index
    // 103 adds to sample 3.
    if (i < samples_.size()) {
      samples_[i] += v;
    } else if (loops_) {
      samples_[i % samples_.size()] += v;
    }
  }

  // Soft-limits and converts; `gain` sets the overall level.
  std::vector<int16_t> Finish(float gain) const {
    std::vector<int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      // tanh keeps any sum of voices within -1 to 1, so the scaled result stays within 32000 and
      // fits int16_t.
      const float v = std::tanh(samples_[i] * gain);
      out[i] = int16_t(std::lround(v * 32000.0f));
    }
    return out;
  }

 private:
  int rate_;
  bool loops_;
  std::vector<float> samples_;
};

enum class Wave { Square50, Square25, Square12, Triangle };

float Oscillator(Wave wave, double phase) {
  // Only the fraction of the phase matters, so callers may let it grow. The triangle runs from -1
  // at 0 to 1 at 0.5 and back.
  const double t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Square50: return t < 0.5 ? 1.0f : -1.0f;
    case Wave::Square25: return t < 0.25 ? 1.0f : -1.0f;
    case Wave::Square12: return t < 0.125 ? 1.0f : -1.0f;
    case Wave::Triangle: return float(t < 0.5 ? 4 * t - 1 : 3 - 4 * t);
  }
  return 0.0f;
}

// Attack/decay/sustain/release envelope; `length` is the held time (seconds).
float Envelope(double t, double length, double attack, double decay, float sustain, double release) {
  if (t < 0) return 0;
  if (t < attack) return float(t / attack);
  float level = sustain;
  if (t < attack + decay) level = float(1.0 - (1.0 - sustain) * (t - attack) / decay);
  // Release scales the level reached so far, so a note let go during its decay fades from there.
  // Click's tick is released at 0.02 s, when its level is 0.24 rather than the sustain of 0.2.
  if (t > length) {
    const double r = (t - length) / release;
    if (r >= 1) return 0;
    level *= float(1 - r);
  }
  return level;
}

struct Tone {
  Wave wave;
  float volume;
  double attack = 0.004, decay = 0.08;
  float sustain = 0.6f;
  double release = 0.03;
  double vibrato = 0;  // semitones
};

void PlayNote(Bus& bus, double start, double length, int note, const Tone& tone) {
  const double hz = MidiToHz(note);
  const std::size_t first = std::size_t(start * bus.Rate());
  // The release is added to the held time so that the envelope can fade out before the loop ends.
  const std::size_t count = std::size_t((length + tone.release) * bus.Rate());
  double phase = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double t = double(k) / bus.Rate();
    double f = hz;
    // Vibrato sets in after 0.12 s and swings the pitch 5.5 times a second, by up to tone.vibrato
    // semitones each way.
    if (tone.vibrato > 0 && t > 0.12) f *= std::pow(2.0, tone.vibrato * std::sin(kTau * 5.5 * t) / 12.0);
    // Summing the phase, instead of computing f * t, keeps the wave continuous while the frequency
    // changes.
    phase += f / bus.Rate();
    const float env = Envelope(t, length, tone.attack, tone.decay, tone.sustain, tone.release);
    bus.Add(first + k, Oscillator(tone.wave, phase) * env * tone.volume);
  }
}

// Linear-feedback noise, like the noise channel of old sound chips.
class Noise {
 public:
  float Next() {
    // The XOR of the two lowest bits re-enters at bit 14, making a 15-bit register. The start
    // state must not be zero, since zero would only ever produce zero.
    const uint16_t bit = ((lfsr_ >> 0) ^ (lfsr_ >> 1)) & 1;
    lfsr_ = uint16_t((lfsr_ >> 1) | (bit << 14));
    return (lfsr_ & 1) ? 1.0f : -1.0f;
  }

 private:
  uint16_t lfsr_ = 0x7ACE;
};

void HiHat(Bus& bus, double start, float volume, Noise& noise) {
  const std::size_t first = std::size_t(start * bus.Rate());
  const std::size_t count = std::size_t(0.05 * bus.Rate());
  float held = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // Holding each noise value for two samples lowers the pitch of the hiss. The shared Noise
    // carries on between hits, so they do not all repeat the same samples.
    if (k % 2 == 0) held = noise.Next();
    const float env = float(std::exp(-double(k) / bus.Rate() / 0.012));
    bus.Add(first + k, held * env * volume);
  }
}

void Snare(Bus& bus, double start, float volume, Noise& noise) {
  const std::size_t first = std::size_t(start * bus.Rate());
  const std::size_t count = std::size_t(0.16 * bus.Rate());
  float held = 0;
  double phase = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double t = double(k) / bus.Rate();
    if (k % 3 == 0) held = noise.Next();
    phase += 190.0 / bus.Rate();
    // The body's own decay multiplies the overall one below, so the 190 Hz tone dies away before
    // the noise does.
    const float body = Oscillator(Wave::Triangle, phase) * float(std::exp(-t / 0.03));
    bus.Add(first + k, (held * 0.8f + body * 0.6f) * float(std::exp(-t / 0.05)) * volume);
  }
}

void Kick(Bus& bus, double start, float volume) {
  const std::size_t first = std::size_t(start * bus.Rate());
  const std::size_t count = std::size_t(0.18 * bus.Rate());
  double phase = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double t = double(k) / bus.Rate();
    // The pitch drops from 155 Hz towards 45 Hz, passing about 85 Hz after 0.03 s, which gives the
    // thump.
    const double f = 45.0 + 110.0 * std::exp(-t / 0.03);
    phase += f / bus.Rate();
    bus.Add(first + k, float(std::sin(kTau * phase) * std::exp(-t / 0.06)) * volume);
  }
}

struct Note {
  int midi;      // -1: rest
  int eighths;   // duration
};

// Lead melody, one line per bar of eight eighth notes.
const std::vector<std::vector<Note>>& Melody() {
  // The durations in each bar, rests included, must add up to 8. Music starts every bar at a fixed
  // time, so a longer bar would overlap the next and a shorter one would leave a gap.
  static const std::vector<std::vector<Note>> bars{
      {{76, 2}, {79, 1}, {84, 1}, {79, 2}, {76, 2}},
      {{74, 2}, {79, 1}, {83, 1}, {86, 2}, {83, 2}},
      {{84, 2}, {83, 1}, {81, 1}, {76, 2}, {81, 2}},
      {{77, 1}, {79, 1}, {81, 2}, {84, 3}, {-1, 1}},
      {{79, 1}, {76, 1}, {79, 1}, {84, 1}, {88, 2}, {86, 2}},
      {{86, 1}, {84, 1}, {83, 1}, {81, 1}, {79, 2}, {83, 2}},
      {{81, 2}, {84, 1}, {81, 1}, {77, 2}, {81, 2}},
      {{79, 1}, {81, 1}, {83, 1}, {86, 1}, {79, 3}, {-1, 1}},
  };
  return bars;
}

// Chord of each bar: root (MIDI, bass octave) and whether it is minor.
struct Chord {
  int root;
  bool minor;
};
constexpr Chord kChords[8] = {{48, false}, {43, false}, {45, true}, {41, false},
                              {48, false}, {43, false}, {41, false}, {43, false}};

}  // namespace

std::vector<int16_t> Chiptune::Music(int sampleRate) {
  const double beat = 60.0 / 132.0;
  const double eighth = beat / 2;
  const double bar = beat * 4;
  // Eight bars match the entries of Melody and kChords, which the loop below indexes directly. The
  // bus loops so that releases and drum tails past the end land on the start.
  Bus bus(sampleRate, bar * 8, true);
  Noise noise;
  const Tone lead{Wave::Square25, 0.22f, 0.005, 0.1, 0.55f, 0.04, 0.18};
  const Tone bass{Wave::Triangle, 0.42f, 0.003, 0.05, 0.8f, 0.02};
  const Tone arp{Wave::Square12, 0.07f, 0.002, 0.04, 0.4f, 0.015};
  for (int b = 0; b < 8; ++b) {
    const double barStart = b * bar;
    double t = barStart;
    for (const Note& n : Melody()[b]) {
      // Notes sound for 90% of their slot, while t moves on by the full slot, so repeated notes
      // stay separate.
      const double length = n.eighths * eighth * 0.9;
      if (n.midi >= 0) PlayNote(bus, t, length, n.midi, lead);
      t += n.eighths * eighth;
    }
    const Chord chord = kChords[b];
    for (int q = 0; q < 4; ++q) {
      const double start = barStart + q * beat;
      // The bass alternates between the root and its octave: 48, 60, 48, 60 in the first bar.
      const int note = chord.root + (q % 2 ? 12 : 0);
      PlayNote(bus, start, beat * 0.7, note, bass);
    }
    // A minor third is 3 semitones and a major third 4. For the minor chord on 45, the arpeggio
    // two octaves up plays 69, 72, 76, 81, four times per bar.
    const int third = chord.minor ? 3 : 4;
    const int tones[4] = {0, third, 7, 12};
    for (int k = 0; k < 16; ++k) {
      const double start = barStart + k * beat / 4;
      PlayNote(bus, start, beat / 4 * 0.6, chord.root + 24 + tones[k % 4], arp);
    }
    for (int e = 0; e < 8; ++e) {
      const double start = barStart + e * eighth;
      HiHat(bus, start, e % 2 ? 0.05f : 0.08f, noise);
      // In eighths, 0 and 4 are beats one and three for the kick, and 2 and 6 are beats two and
      // four for the snare.
      if (e == 0 || e == 4) Kick(bus, start, 0.5f);
      if (e == 2 || e == 6) Snare(bus, start, 0.22f, noise);
    }
  }
  return bus.Finish(1.1f);
}

std::vector<int16_t> Chiptune::Tap(int sampleRate) {
  Bus bus(sampleRate, 0.09);
  double phase = 0;
  for (std::size_t k = 0; k < bus.Size(); ++k) {
    const double t = double(k) / sampleRate;
    // The pitch rises 1.2 octaves over the blip, from 520 Hz to about 1195 Hz.
    const double f = 520.0 * std::pow(2.0, t / 0.09 * 1.2);
    phase += f / sampleRate;
    // A 3 ms rise avoids a click at the start, and the linear fall reaches zero at the end of the
    // bus.
    const float env = float(std::min(1.0, t / 0.003) * (1.0 - t / 0.09));
    bus.Add(k, Oscillator(Wave::Square25, phase) * env * 0.35f);
  }
  return bus.Finish(1.0f);
}

std::vector<int16_t> Chiptune::Score(int sampleRate) {
  Bus bus(sampleRate, 0.32);
  const Tone chime{Wave::Square50, 0.25f, 0.002, 0.05, 0.5f, 0.08};
  PlayNote(bus, 0.0, 0.06, 88, chime);   // E6
  // This note starts while the first is still releasing and ends at 0.07 + 0.15 + 0.08 = 0.30 s,
  // inside the 0.32 s bus.
  PlayNote(bus, 0.07, 0.15, 95, chime);  // B6
  return bus.Finish(1.0f);
}

std::vector<int16_t> Chiptune::Crash(int sampleRate) {
  Bus bus(sampleRate, 0.6);
  Noise noise;
  float held = 0;
  double phase = 0;
  for (std::size_t k = 0; k < bus.Size(); ++k) {
    const double t = double(k) / sampleRate;
    // Noise whose sample-and-hold rate falls, so the crash sounds like it sinks.
    const int hold = 1 + int(t * 40);
    // hold is at least 1, so the modulo is defined; it grows from 1 sample to 21 at half a second.
    if (k % std::size_t(hold) == 0) held = noise.Next();
    const double f = 220.0 * std::exp(-t / 0.15) + 40.0;
    phase += f / sampleRate;
    const float env = float(std::exp(-t / 0.18));
    bus.Add(k, (held * 0.45f + Oscillator(Wave::Triangle, phase) * 0.5f) * env);
  }
  return bus.Finish(1.0f);
}

std::vector<int16_t> Chiptune::Click(int sampleRate) {
  Bus bus(sampleRate, 0.04);
  const Tone tick{Wave::Square12, 0.2f, 0.001, 0.02, 0.2f, 0.01};
  // Hold and release take 0.03 s together, so the tick finishes inside the 0.04 s bus.
  PlayNote(bus, 0.0, 0.02, 96, tick);
  return bus.Finish(1.0f);
}

}  // namespace engine::audio
