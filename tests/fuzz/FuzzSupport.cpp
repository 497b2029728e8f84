/*
 * Gives each fuzz process a scratch folder, made on the first call to Scratch() and removed at
 * exit, plus helpers to write and clear its files, abort on a failed check and split text.
 * WriteScratchFile and ClearScratch both go through Scratch(), so the folder exists before either
 * uses it.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace FuzzSupport {
namespace {

fs::path makeScratch() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps parallel fuzz processes out of each other's folders.
    fs::path folder = base / ("zanfor-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // A captureless lambda can be passed to atexit, so the path sits in a static for it to read.
    static const fs::path removeAtExit = folder;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removeAtExit, ignored);
    });
    return folder;
}

} // namespace

const fs::path& Scratch() {
    static const fs::path folder = makeScratch();
    return folder;
}

fs::path WriteScratchFile(const std::string& name, std::string_view bytes) {
    const fs::path file = Scratch() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Fail("cannot write the scratch file");
    }
    return file;
}

void ClearScratch() {
    std::error_code ec;
    // Error-code overloads keep a vanished entry from throwing between inputs.
    for (const auto& entry : fs::directory_iterator(Scratch(), ec)) {
        fs::remove_all(entry.path(), ec);
    }
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace FuzzSupport
