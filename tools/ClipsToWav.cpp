// Writes every built-in clip to <dir>/<name>.wav (16-bit mono) and prints a line of figures per
// clip: length, peak, RMS level, loudness (the RMS of its loudest 50 ms), and the first and last
// samples.
//   carchain_clips_to_wav [dir]      (default: the current directory)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "art/GameClips.h"

namespace {

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void Put32(std::ofstream& f, uint32_t v) {
  for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::ofstream& f, uint16_t v) {
  f.put(static_cast<char>(v & 0xff));
  f.put(static_cast<char>(v >> 8));
}

// The header sizes come from the sample count, so the file is written in one pass without seeking
// back. Returns false if the file does not open or the stream has failed by the last sample.
bool WriteWav(const std::string& path, const cc::AudioClip& clip) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  auto bytes = static_cast<uint32_t>(clip.samples().size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes and a size of
  // 236.
  Put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, static_cast<uint32_t>(clip.sampleRate()));
  // Bytes per second, then bytes per sample frame, then bits per sample; all three change together
  // with the sample format.
  Put32(f, static_cast<uint32_t>(clip.sampleRate() * 2));
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, bytes);
  for (float x : clip.samples()) {
    // Clamping comes before scaling, since a sample of 1.5 would become 49151 and not fit 16 bits.
    float c = x < -1 ? -1 : (x > 1 ? 1 : x);
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  auto lib = cc::SynthesizeGameClips();
  for (const auto& clip : lib.Clips()) {
    double peak = 0, sum = 0;
    for (float x : clip->samples()) {
      peak = std::fmax(peak, std::fabs(x));
      sum += static_cast<double>(x) * x;
    }
    double rms = clip->samples().empty() ? 0 : std::sqrt(sum / static_cast<double>(clip->samples().size()));
    // A twentieth of a second in samples: 2205 at 44100 Hz.
    const size_t window = static_cast<size_t>(clip->sampleRate() / 20);
    double loudest = 0, run = 0;
    for (size_t i = 0; i < clip->samples().size(); ++i) {
      run += static_cast<double>(clip->samples()[i]) * clip->samples()[i];
      // Keeps a running sum of squares by dropping the sample that leaves the window, so the cost
      // does not grow with the window's length.
      if (i >= window) run -= static_cast<double>(clip->samples()[i - window]) * clip->samples()[i - window];
      loudest = std::fmax(loudest, run);
    }
    double loud = std::sqrt(std::fmax(loudest, 0.0) / static_cast<double>(window));
    std::string path = dir + "/" + clip->name + ".wav";
    // The first failure ends the run; clips already written stay on disk.
    if (!WriteWav(path, *clip)) {
      std::fprintf(stderr, "%s: could not write the file\n", path.c_str());
      return 1;
    }
    std::printf("%-26s %6.3f s  %5d Hz  peak %.3f  rms %.3f  loud %.3f  first %+.4f  last %+.4f%s\n",
                clip->name.c_str(), clip->Length(), clip->sampleRate(), peak, rms, loud,
                clip->samples().front(), clip->samples().back(), clip->seamless() ? "  (loop)" : "");
  }
  return 0;
}
