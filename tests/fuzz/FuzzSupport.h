#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Every fuzz target defines the libFuzzer entry point. Under clang it is
// driven by libFuzzer; under the project's normal build StandaloneMain.cpp
// runs it over the seed corpus and the saved regression inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace FuzzSupport {

// A private folder for the targets that read files, made once per process in
// memory-backed storage where there is some, and removed at exit.
const std::filesystem::path& Scratch();

// Writes the bytes into a file of the scratch folder and returns its path.
std::filesystem::path WriteScratchFile(const std::string& name, std::string_view bytes);

// Removes everything in the scratch folder, so each input starts clean.
void ClearScratch();

// Stops the process loudly: libFuzzer records the input as a crash.
[[noreturn]] void Fail(const char* what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The parts of the text between separators (one part when there is none).
std::vector<std::string> SplitAt(std::string_view text, char separator);

} // namespace FuzzSupport

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            ::FuzzSupport::Fail(#condition);                                                       \
        }                                                                                          \
    } while (false)
