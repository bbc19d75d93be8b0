#pragma once
// Synthesised sounds and music: every content/Bake/Sound*.json lists sounds by kind (engine, noise, squeal,
// impact, tone, firework, music ...) that become Sounds/<name>.wav in the content folder. Loops are rendered
// circularly or cross-faded, so they join without a click; every sound is scaled to a peak below full scale.

#include <cstdint>
#include <string>
#include <vector>

namespace Bake {

struct SynthSound {
    int sampleRate = 48000;
    int channels = 1;
    std::vector<float> samples;  // interleaved
};

// The sound one source entry describes (`file` names the source in messages).
class Source;
SynthSound SynthesiseSound(const Source& entry);
// Bakes every sound of one source file into `output`/Sounds; returns how many.
int BakeSounds(const std::string& path, const std::string& shownName, const std::string& output);
// Writes 16-bit PCM.
void WriteSoundFile(const std::string& file, const SynthSound& sound);

}  // namespace Bake
