/*
 * Renders sounds from formulas and writes them as 16-bit WAV files. BakeSounds walks the JSON
 * entries and hands each to SynthesiseSound, which picks a generator by `kind`, fades the ends of
 * sounds that don't loop, scales the result to the wanted peak and returns it for WriteSoundFile.
 * The generators may mix at whatever level suits them, because Normalise sets the loudness at the
 * end. Loops close either by wrapping pulses round the buffer, as in Engine, or through
 * CrossfadeLoop. The seeds for Noise are fixed or come from the entry's settings, so a repeated
 * bake draws the same random values.
 */
#include "tools/bake/Sound.h"

#include "tools/bake/Source.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace Bake {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// A small generator of our own, so that a bake is the same on every machine.
class Noise {
public:
    // A state of 0 would stay 0 through the shifts and give a constant -1. The added 1 gives seed
    // 0 a working start.
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dropping 8 bits leaves 24, which a float holds exactly. They span 0 to just under 2
        // after the division, so the result can be -1 but stays below 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One-pole low pass at `hz`.
struct LowPass {
    float a = 0, y = 0;
    // The share of the gap to the input that is closed per sample: 900 Hz at a rate of 48000 gives
    // about 0.11. The filter remembers its last output, so separate signals need separate filters.
    LowPass(float hz, int rate) : a(1.0f - std::exp(-2 * Pi * hz / static_cast<float>(rate))) {}
    float operator()(float x) { return y += a * (x - y); }
};

// Band pass (constant peak gain), for wind, squeal and body resonances.
struct BandPass {
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(float hz, float q, int rate) { Set(hz, q, rate); }
    // Changes the coefficients and leaves the past samples alone, so NoiseLoop can retune a
    // running filter at each sample without restarting it.
    void Set(float hz, float q, int rate) {
        // At 48000 the centre is held to 21600 Hz. Above half the rate the sine would turn
        // negative, and with it alpha, which would make the filter unstable.
        const float w = 2 * Pi * std::min(hz, rate * 0.45f) / static_cast<float>(rate);
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Scales both up and down: a largest value of 2.5 with a peak of 0.8 multiplies by 0.32. Silence
// is left alone, as there is nothing to divide by.
void Normalise(std::vector<float>& samples, float peak) {
    float largest = 0;
    for (float s : samples)
        largest = std::max(largest, std::abs(s));
    if (largest > 0)
        for (float& s : samples)
            s *= peak / largest;
}

// Joins the end of a loop onto its start: renders `length + fade` samples and blends the tail into the head.
std::vector<float> CrossfadeLoop(std::vector<float> longer, std::size_t length, int channels) {
    // What lies beyond `length` frames is the tail to blend. `longer` must hold at least `length`
    // frames, and the tail may not be longer than the loop it is mixed into.
    const std::size_t fade = longer.size() / channels - length;
    std::vector<float> loop(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(length * channels));
    for (std::size_t i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0, so the loop's first frame is the one that followed its last
        // frame in the render, and the jump back goes unheard. By the end of the fade the head
        // plays alone.
        const float w = 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / static_cast<float>(fade));
        for (int c = 0; c < channels; ++c)
            loop[i * channels + c] =
                loop[i * channels + c] * w + longer[(length + i) * channels + c] * (1 - w);
    }
    return loop;
}

// Short fades at both ends of a one-shot, so that it starts and ends at zero.
void EdgeFades(std::vector<float>& samples, int rate, int channels) {
    const std::size_t frames = samples.size() / channels;
    // Two milliseconds, or 96 frames at 48000. Half the sound is the limit, so that the two fades
    // can't overlap in a very short one.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(rate) / 500, frames / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        for (int c = 0; c < channels; ++c) {
            samples[i * channels + c] *= w;
            samples[(frames - 1 - i) * channels + c] *= w;
        }
    }
}

// An engine at a steady speed: one pulse per firing, each a decaying ring of the exhaust's resonances with
// a burst of noise. Under load the pulses are strong and bright; off load soft, dull and crackling. The
// loop holds whole engine cycles and pulses wrap around its end, so it repeats without a seam.
std::vector<float> Engine(const Source& e, int rate) {
    const int cylinders = e.Integer("cylinders", 4);
    const float rpm = e.Number("rpm");
    const bool onLoad = e.Text("load", "on") == "on";
    const float body = e.Number("body", 180);  // Hz of the exhaust's main resonance
    const int cycles = e.Integer("cycles", 24);
    if (cylinders < 1 || rpm <= 0 || cycles < 1)
        e.Fail("rpm", "an engine needs cylinders, cycles and a positive rpm");
    // A cylinder fires once in two turns of the crank, hence the division by 2: 3000 rpm with 4
    // cylinders gives 100 firings a second.
    const float firingHz = rpm / 60.0f * static_cast<float>(cylinders) / 2.0f;
    // Sets the loop's length, so `seconds` has no effect on an engine: 24 cycles of 4 cylinders
    // are 96 pulses, or 46080 samples at 100 Hz and a rate of 48000. The hum at the end makes
    // pulses / 2 whole swings over that length, so it too meets itself at the seam.
    const int pulses = cycles * cylinders;
    const auto length = static_cast<std::size_t>(std::lround(pulses * rate / firingHz));
    std::vector<float> out(length, 0.0f);
    Noise noise(static_cast<std::uint32_t>(rpm) + (onLoad ? 7u : 3u));
    // One strength per cylinder, from 0.6 to 1. It is picked by p % cylinders, so the unevenness
    // repeats with the engine cycle instead of sounding random.
    std::vector<float> strength(static_cast<std::size_t>(cylinders));
    for (float& s : strength)
        s = 0.8f + 0.2f * noise.Next();  // uneven cylinders give the beat of a real engine
    const float decay = onLoad ? 0.010f : 0.006f;
    // Six decay times, after which the ring is down to about 0.25 percent. That is some 2880
    // samples on load at 48000, longer than the 480 between pulses at 100 Hz, so neighbouring
    // rings overlap and are summed.
    const auto ring = static_cast<std::size_t>(decay * 6 * static_cast<float>(rate));
    for (int p = 0; p < pulses; ++p) {
        // Half a spacing in, so that the loop's seam falls between two firings.
        const double start = (static_cast<double>(p) + 0.5) * static_cast<double>(length) / pulses;
        const float amp = strength[static_cast<std::size_t>(p % cylinders)] * (onLoad ? 1.0f : 0.45f);
        // A new filter per pulse, so that no ringing from the pulse before carries over.
        BandPass rough(onLoad ? 1800.0f : 700.0f, 0.8f, rate);
        for (std::size_t i = 0; i < ring; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float env = std::exp(-t / decay) * std::min(1.0f, t / 0.0004f);  // a soft onset, no click
            // The partials sit at 1, 2.03 and 3.1 times the body's frequency. As they aren't whole
            // multiples, the ring sounds like a pipe more than a musical note.
            float v = std::sin(2 * Pi * body * t) + 0.5f * std::sin(2 * Pi * body * 2.03f * t + 1.0f) +
                      (onLoad ? 0.35f : 0.1f) * std::sin(2 * Pi * body * 3.1f * t);
            v += (onLoad ? 0.9f : 0.3f) * rough(noise.Next()) * std::exp(-t / (decay * 0.5f)) *
                 std::min(1.0f, t / 0.0004f);
            const auto at = (static_cast<std::size_t>(start) + i) % length;
            out[at] += amp * env * v;
        }
        // True for about 9 in 100 pulses, since Next is spread over -1 to 1. The burst starts a
        // quarter of a spacing after the pulse, lasts a millisecond and also wraps round the
        // loop's end.
        if (!onLoad && noise.Next() > 0.82f) {  // crackle on the overrun
            const auto at = static_cast<std::size_t>(start + length / pulses * 0.25) % length;
            for (std::size_t i = 0; i < static_cast<std::size_t>(rate / 1000); ++i)
                out[(at + i) % length] +=
                    0.6f * noise.Next() * (1.0f - static_cast<float>(i) / (rate / 1000.0f));
        }
    }
    // A low hum of the crank under every pulse.
    for (std::size_t i = 0; i < length; ++i)
        out[i] += 0.15f * std::sin(2 * Pi * static_cast<float>(pulses / 2) * static_cast<float>(i) / length);
    return out;
}

// Filtered noise: tyres rolling on a surface, wind, a hiss. Optional grit adds sparse crackles (gravel).
std::vector<float> NoiseLoop(const Source& e, int rate, std::size_t length, bool loop) {
    const float low = e.Number("low", 0);
    const float high = e.Number("high", 4000);
    const float grit = e.Number("grit", 0);
    const float sweep = e.Number("sweep", 0);  // Hz of slow changes of the band (gusts)
    // A loop is rendered a quarter of a second too long, and CrossfadeLoop folds that surplus into
    // its start. Without a loop there is nothing to fold.
    const auto fade = loop ? static_cast<std::size_t>(rate / 4) : 0;
    Noise noise(static_cast<std::uint32_t>(high * 13 + low + grit * 100));
    LowPass lp(high, rate);
    // Two equal low passes in a row cut the highs twice as steeply as one.
    LowPass lp2(high, rate);
    LowPass hp(std::max(low, 1.0f), rate);
    BandPass band(std::max((low + high) / 2, 50.0f), 1.2f, rate);
    std::vector<float> out(length + fade);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float v = lp2(lp(noise.Next()));
        // `hp` is itself a low pass; subtracting what it lets through leaves the part above `low`.
        // With `low` at 0 nothing is taken away.
        v -= hp(v) * (low > 0 ? 1.0f : 0.0f);
        if (sweep > 0) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            // The band swings by 40 percent round its middle: a low of 0 and a high of 4000 move
            // it between 1200 and 2800 Hz.
            band.Set((low + high) / 2 * (1 + 0.4f * std::sin(2 * Pi * sweep * t)), 1.5f, rate);
            v = 0.5f * v + band(noise.Next());
        }
        // A grit of 1 sets the threshold at 0.98, which about one sample in a hundred passes.
        if (grit > 0 && noise.Next() > 1 - grit * 0.02f)
            v += noise.Next();
        out[i] = v;
    }
    return loop ? CrossfadeLoop(std::move(out), length, 1) : out;
}

// Tyre squeal: a wavering tone with its overtones over a little hiss.
std::vector<float> Squeal(const Source& e, int rate, std::size_t length) {
    const float hz = e.Number("hz", 1100);
    const auto fade = static_cast<std::size_t>(rate / 4);
    Noise noise(static_cast<std::uint32_t>(hz));
    BandPass hiss(hz * 1.5f, 2.0f, rate);
    std::vector<float> out(length + fade);
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Two slow waves of unrelated speeds move the pitch by up to 5 percent: 1100 Hz wanders
        // between 1045 and 1155.
        const float f = hz * (1 + 0.03f * std::sin(2 * Pi * 5.3f * t) + 0.02f * std::sin(2 * Pi * 0.7f * t));
        // The phase is summed step by step because f keeps changing. Working it out as f times t
        // would make the pitch swing further and further as t grows.
        phase += 2 * Pi * f / static_cast<float>(rate);
        out[i] = std::sin(phase) + 0.4f * std::sin(2 * phase + 0.5f) + 0.2f * std::sin(3 * phase) +
                 0.6f * hiss(noise.Next());
    }
    return CrossfadeLoop(std::move(out), length, 1);
}

// A hit: a falling thump and a burst of noise that dies away; harder hits ring longer and brighter.
std::vector<float> Impact(const Source& e, int rate, std::size_t length) {
    const float thump = e.Number("thump", 70);
    const float bright = e.Number("bright", 3000);
    const float decay = e.Number("decay", 0.12f);
    const float metal = e.Number("metal", 0);  // ringing panels
    Noise noise(static_cast<std::uint32_t>(thump * 7 + bright));
    LowPass lp(bright, rate);
    std::vector<float> out(length);
    float phase = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The thump starts at 2.5 times its pitch and falls quickly: 70 Hz begins at 175 and is
        // near 75 after a tenth of a second.
        phase += 2 * Pi * thump * (1 + 1.5f * std::exp(-t * 30)) / static_cast<float>(rate);
        // The panels ring 2.5 times as long as the thump, 0.3 s against 0.12 with the default
        // decay. At `metal` 0 they are silent.
        out[i] = std::exp(-t / decay) * (std::sin(phase) + lp(noise.Next()) * 1.2f) +
                 metal * std::exp(-t / (decay * 2.5f)) *
                     (std::sin(2 * Pi * 523 * t) + 0.7f * std::sin(2 * Pi * 1187 * t) +
                      0.5f * std::sin(2 * Pi * 2311 * t));
    }
    return out;
}

// Interface sounds and beeps: a few sine notes in a row, each with a quick attack and a decay.
std::vector<float> Tones(const Source& e, int rate) {
    const std::vector<float> notes = e.Numbers("notes");  // Hz
    const float each = e.Number("each", 0.06f);
    const float decay = e.Number("decay", 0.04f);
    const float overtone = e.Number("overtone", 0.25f);
    if (notes.empty())
        e.Fail("notes", "at least one note");
    const auto noteLength = static_cast<std::size_t>(each * static_cast<float>(rate));
    // Leaves four decay times after the last note, so that it can die away. Three notes with the
    // defaults take 8640 samples plus about 7680 at a rate of 48000.
    std::vector<float> out(noteLength * notes.size() + static_cast<std::size_t>(decay * 4 * rate), 0.0f);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        // Runs to the end of the buffer and not just to the next note, so earlier notes ring on
        // under later ones.
        for (std::size_t i = n * noteLength; i < out.size(); ++i) {
            const float t = static_cast<float>(i - n * noteLength) / static_cast<float>(rate);
            // The attack takes 2.5 ms, then the note holds for `each` seconds and decays. The last
            // factor lets it sink a little during the hold as well.
            const float env = std::min(1.0f, t * 400) * (t < each ? 1.0f : std::exp(-(t - each) / decay)) *
                              std::exp(-t / (each + decay * 3));
            out[i] += env * (std::sin(2 * Pi * notes[n] * t) + overtone * std::sin(4 * Pi * notes[n] * t));
        }
    }
    return out;
}

// A firework: a rising whistle, then a bang with a crackling tail.
std::vector<float> Firework(const Source& e, int rate, std::size_t length) {
    const float rise = e.Number("rise", 0.9f);
    Noise noise(91);
    LowPass boom(900, rate);
    std::vector<float> out(length, 0.0f);
    float phase = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        if (t < rise) {
            // The whistle climbs from 900 to 2700 Hz and grows louder as it rises. A `rise` of 0
            // doesn't reach this division, because t < rise is then false from the first sample.
            phase += 2 * Pi * (900 + 1800 * t / rise) / static_cast<float>(rate);
            out[i] = 0.25f * std::sin(phase) * (t / rise) + 0.1f * noise.Next() * (t / rise);
        } else {
            const float u = t - rise;
            out[i] = boom(noise.Next()) * 3.0f * std::exp(-u / 0.25f);
            // Crackles thin out with time: about 0.35 percent of samples right after the bang,
            // falling towards 0.15 percent.
            if (noise.Next() > 0.997f - 0.004f * std::exp(-u))
                out[i] += noise.Next() * std::exp(-u / 1.2f);
        }
    }
    return out;
}

// Music: chords, bass, an arpeggio and drums from a tempo and a progression, in stereo.
std::vector<float> Music(const Source& e, int rate, std::size_t& frames) {
    const float bpm = e.Number("bpm", 110);
    const float root = e.Number("root", 110);               // Hz of the key's root
    const std::vector<float> chords = e.Numbers("chords");  // semitones above the root, one chord a bar
    const int repeats = e.Integer("repeats", 4);
    const bool minor = e.Flag("minor", false);
    const float drums = e.Number("drums", 1);
    const float brightness = e.Number("brightness", 0.5f);
    if (chords.empty() || bpm <= 0)
        e.Fail("chords", "a tempo and at least one chord");
    const float beat = 60.0f / bpm;
    const float bar = 4 * beat;
    // The tempo and chords set the length, not `seconds`: at 120 bpm a bar lasts 2 s, so four
    // chords repeated four times make 32 s.
    const float total = bar * static_cast<float>(chords.size()) * static_cast<float>(repeats);
    frames = static_cast<std::size_t>(total * static_cast<float>(rate));
    // Left and right samples alternate, so the buffer holds twice as many values as `frames`.
    std::vector<float> out(frames * 2, 0.0f);
    Noise noise(static_cast<std::uint32_t>(bpm * 3 + root));
    const auto semis = [](float s) { return std::pow(2.0f, s / 12.0f); };
    const float third = minor ? 3.0f : 4.0f;
    LowPass hatFilter(9000, rate);
    float hatPrev = 0;
    // Four seconds at most, but no more than a quarter of the piece: one of 8 s fades over its
    // last 2.
    const float fadeOut = std::min(4.0f, total / 4);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const auto barIndex = static_cast<std::size_t>(t / bar);
        const float chord = chords[barIndex % chords.size()];
        const float inBar = std::fmod(t, bar);
        const float inBeat = std::fmod(t, beat);
        const int beatIndex = static_cast<int>(inBar / beat);
        const float base = root * semis(chord);
        // Pad: root, third and fifth, slightly detuned between the ears.
        float padL = 0, padR = 0;
        for (float interval : {0.0f, third, 7.0f, 12.0f}) {
            const float f = base * 2 * semis(interval);
            // The right ear gets the same notes 0.3 percent higher, and the slow beating between
            // the two makes the pad sound wide.
            padL += std::sin(2 * Pi * f * t) + brightness * 0.3f * std::sin(4 * Pi * f * t);
            padR += std::sin(2 * Pi * f * 1.003f * t) + brightness * 0.3f * std::sin(4 * Pi * f * 1.003f * t);
        }
        const float padEnv = std::min(1.0f, inBar * 4) * (0.7f + 0.3f * std::cos(2 * Pi * inBar / bar));
        // Bass on each beat, an octave jump on the off-beats.
        const float bassF = base / 2 * ((beatIndex % 2 == 1) ? 2.0f : 1.0f);
        // The phase counts from the start of the beat, so each note begins at zero, and the 5 ms
        // ramp softens its start.
        const float bass = std::sin(2 * Pi * bassF * inBeat) * std::exp(-inBeat / (beat * 0.6f)) *
                           std::min(1.0f, inBeat * 200);
        // Arpeggio in eighths across the chord tones.
        const float eighth = beat / 2;
        // Counts 0 to 7 within a bar, so the four chord tones are played through twice.
        const int step = static_cast<int>(inBar / eighth);
        const float inStep = std::fmod(inBar, eighth);
        const float arpInterval = std::array<float, 4>{0, third, 7, 12}[static_cast<std::size_t>(step % 4)];
        const float arpF = base * 4 * semis(arpInterval);
        const float arp =
            (std::sin(2 * Pi * arpF * inStep) + brightness * 0.5f * std::sin(6 * Pi * arpF * inStep)) *
            std::exp(-inStep / (eighth * 0.5f)) * std::min(1.0f, inStep * 300);
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on eighths.
        float kick = 0, snare = 0, hat = 0;
        if (beatIndex % 2 == 0)
            kick = std::sin(2 * Pi * (50 + 90 * std::exp(-inBeat * 40)) * inBeat) * std::exp(-inBeat / 0.12f);
        // Drawn on each sample, whether or not a snare sounds, because the hats use the same value
        // and their filter needs an unbroken input.
        const float n = noise.Next();
        if (beatIndex % 2 == 1)
            snare = (n * 0.8f + 0.4f * std::sin(2 * Pi * 190 * inBeat)) * std::exp(-inBeat / 0.07f);
        // Subtracting the low-passed noise of the sample before leaves the treble, which gives the
        // hats their hiss.
        const float hp = n - hatPrev;
        hatPrev = hatFilter(n);
        hat = hp * std::exp(-inStep / 0.025f) * 0.5f;
        const float drumsMix = drums * (0.9f * kick + 0.5f * snare + 0.35f * hat);
        const float envelope = std::min(1.0f, t / 1.5f) * std::min(1.0f, (total - t) / fadeOut);
        const float center = 0.55f * bass + drumsMix;
        // Bass and drums are equal in both ears, while the arpeggio leans to the right, 0.8
        // against 1.2.
        out[i * 2] = envelope * (0.12f * padL * padEnv + center + 0.22f * arp * 0.8f);
        out[i * 2 + 1] = envelope * (0.12f * padR * padEnv + center + 0.22f * arp * 1.2f);
    }
    return out;
}

}  // namespace

SynthSound SynthesiseSound(const Source& e) {
    SynthSound sound;
    sound.sampleRate = e.Integer("rate", 48000);
    const std::string kind = e.Text("kind", "");
    const float seconds = e.Number("seconds", 1);
    const bool loop = e.Flag("loop", false);
    const float peak = e.Number("peak", 0.8f);
    if (sound.sampleRate < 8000 || seconds <= 0 || peak <= 0 || peak > 0.99f)
        e.Fail("seconds", "a rate of 8000 or more, a positive length and a peak in 0..0.99");
    // Applies to noise, squeal, impact and firework. Engine, Tones and Music work out their own
    // length.
    const auto length = static_cast<std::size_t>(seconds * static_cast<float>(sound.sampleRate));
    std::vector<float> s;
    if (kind == "engine") {
        s = Engine(e, sound.sampleRate);
    } else if (kind == "noise") {
        s = NoiseLoop(e, sound.sampleRate, length, loop);
    } else if (kind == "squeal") {
        s = Squeal(e, sound.sampleRate, length);
    } else if (kind == "impact") {
        s = Impact(e, sound.sampleRate, length);
    } else if (kind == "tones") {
        s = Tones(e, sound.sampleRate);
    } else if (kind == "firework") {
        s = Firework(e, sound.sampleRate, length);
    } else if (kind == "music") {
        std::size_t frames = 0;
        s = Music(e, sound.sampleRate, frames);
        sound.channels = 2;
    } else {
        e.Fail("kind", "one of engine, noise, squeal, impact, tones, firework, music");
    }
    // Engine and squeal are loops whatever the flag says. Fading their ends would punch a short
    // hole into each repeat.
    const bool loops = kind == "engine" || kind == "squeal" || (kind == "noise" && loop);
    if (!loops)
        EdgeFades(s, sound.sampleRate, sound.channels);
    // Comes after the fades, which may have lowered the loudest sample, so that the finished sound
    // really reaches `peak`.
    Normalise(s, peak);
    sound.samples = std::move(s);
    return sound;
}

void WriteSoundFile(const std::string& file, const SynthSound& sound) {
    std::string out;
    // Writes the lowest byte first, as WAV wants, whatever the machine's own byte order: 0x1234 in
    // two bytes becomes 34 12.
    const auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out += "RIFF";
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header, plus the samples.
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(sound.channels), 2);
    put(static_cast<std::uint32_t>(sound.sampleRate), 4);
    put(static_cast<std::uint32_t>(sound.sampleRate * sound.channels * 2), 4);
    put(static_cast<std::uint32_t>(sound.channels * 2), 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    // Scaling by 32767 keeps both extremes within 16 bits: 1 becomes 32767 and -1 becomes -32767,
    // while 0.8 becomes 26214.
    for (float v : sound.samples)
        put(static_cast<std::uint16_t>(
                static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))),
            2);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The samples go to a temporary file first. If the check after writing throws, the rename
    // isn't reached and a file already there stays as it was. The inner block closes the stream
    // before the rename.
    const std::string temporary = file + ".tmp";
    {
        std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!f)
            throw BakeError(file + ": cannot be written");
    }
    std::filesystem::rename(temporary, file);
}

int BakeSounds(const std::string& path, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(path, shownName);
    const Source top(json, shownName);
    int count = 0;
    for (const Source& entry : top.Children("sounds")) {
        const std::string name = entry.Text("name", "");
        // With slashes and dots refused, the name can't lead out of the Sounds folder or bring an
        // extension of its own. Two entries of one name would write the same file, the later
        // replacing the earlier, and both would be counted.
        if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
            entry.Fail("name", "a plain file name");
        const SynthSound sound = SynthesiseSound(entry);
        WriteSoundFile((std::filesystem::path(output) / "Sounds" / (name + ".wav")).string(), sound);
        ++count;
    }
    // Stands after the loop, because the generators read their settings while the sounds are being
    // made.
    top.CheckAllRead();
    return count;
}

}  // namespace Bake
