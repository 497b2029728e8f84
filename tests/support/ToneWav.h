#pragma once

#include <filesystem>

// Writes a WAV file (PCM, 16-bit, mono) holding a sine tone, so a sound test
// can tell its sounds apart by frequency. amplitude is a share of full scale.
void WriteToneWav(const std::filesystem::path& file, double hertz, double seconds,
                  double amplitude = 0.5, int sampleRate = 16000);
