#pragma once

#include <string_view>
#include <vector>

// The show's two sounds, carried inside the program (the WAV files of demo/,
// made by the asset painter), so that a show folder holding nothing but the
// executable gets them at its first start, as it gets the settings templates.
// Defined in a source made at build time (cmake/EmbedBytes.cmake).
namespace BuiltInSounds {

struct File {
    const char* name;       // the file's name in the program folder
    std::string_view bytes; // the whole WAV file
};

// drum.wav (the roll) and gong.wav (the stop).
const std::vector<File>& All();

} // namespace BuiltInSounds
