#pragma once

#include "base/Result.h"
#include "speech/CommandWordRecognizer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The operator's own recordings of the command words, kept in the program
// folder beside the show and matched next to the built-in synthetic examples:
// voice/kaishi-1.wav … voice/kaishi-5.wav for "开始" and voice/ting-1.wav …
// for "停", each a 16 kHz 16-bit mono WAV file of one saying of the word.
// A real voice in a real room is what the synthetic examples lack most.
namespace OperatorExamples {

constexpr int kPerWord = 5;

std::filesystem::path Folder(const std::filesystem::path& programFolder);

// The file of example n (1 … kPerWord) of a command word (GBK); empty for a
// word that is not a command word.
std::filesystem::path File(const std::filesystem::path& programFolder, const std::string& gbkWord,
                           int n);

// Keeps one recording of the word. Once there are kPerWord, the oldest goes.
Result<> Save(const std::filesystem::path& programFolder, const std::string& gbkWord,
              const std::vector<std::int16_t>& samples);

// How many recordings of the word are kept.
int Count(const std::filesystem::path& programFolder, const std::string& gbkWord);

// Removes the word's recordings.
Result<> Clear(const std::filesystem::path& programFolder, const std::string& gbkWord);

// The kept recordings as examples for the recogniser. A file that is not one
// of ours or holds no speech is left out.
std::vector<CommandTemplate> Load(const std::filesystem::path& programFolder);

} // namespace OperatorExamples
