/*
 * Keeps up to kPerWord recordings of each of the two command words as numbered WAV files, and
 * turns them back into recogniser templates. stemOf decides which words have a path at all, so
 * only the two command words ever reach the disk. Count, Save and Clear work on the run of numbers
 * starting at 1, and Save moves the files down a place once all numbers are taken. Save writes
 * through waveBytes and Load reads through samplesOf, which takes the sound to start right after a
 * header of CWaveHeader::kSize bytes. Load then cuts each recording to its utterance before
 * computing Mfcc features.
 */
#include "speech/OperatorExamples.h"

#include "base/FileIo.h"
#include "base/Gbk.h"
#include "speech/CWaveHeader.h"
#include "speech/Mfcc.h"

#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace OperatorExamples {
namespace {

// A recording longer than this is not one saying of a word.
constexpr std::size_t kMaxBytes = CWaveHeader::kSize + 10 * 16000 * 2;

// The GBK word is compared with the GBK form of each command word, so any other word, or the same
// word in UTF-8, gives null and every caller then refuses it.
const char* stemOf(const std::string& gbkWord) {
    if (gbkWord == Gbk::fromUtf8("开始")) {
        return "kaishi";
    }
    if (gbkWord == Gbk::fromUtf8("停")) {
        return "ting";
    }
    return nullptr;
}

// Builds the whole file in memory: the CWaveHeader header, with the data size at two bytes a
// sample and the RIFF size 36 more, then each sample low byte first whatever the host order; 16000
// samples give 32000 and 32036.
std::string waveBytes(const std::vector<std::int16_t>& samples) {
    CWaveHeader header;
    header.BuildHeader(1, 16000, 16, 1, 2);
    header.dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    header.riffSize = header.dataSize + 36;
    const auto head = header.bytes();
    std::string bytes(head.begin(), head.end());
    for (std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

// The samples of one of our files; empty when the file is not one.
std::vector<std::int16_t> samplesOf(const fs::path& file) {
    // ReadFile is given kMaxBytes, the header plus ten seconds at 16000 two-byte samples a second
    // (320000 bytes); a failed read, a file shorter than the header or a missing RIFF or WAVE tag
    // gives no samples.
    const Result<std::string> read = FileIo::ReadFile(file, kMaxBytes);
    if (!read || read.value().size() < CWaveHeader::kSize ||
        read.value().compare(0, 4, "RIFF") != 0 || read.value().compare(8, 4, "WAVE") != 0) {
        return {};
    }
    const std::string& bytes = read.value();
    // An odd last byte is dropped by the halving, and each sample is rebuilt low byte first, so
    // the result does not depend on the host's byte order.
    std::vector<std::int16_t> samples((bytes.size() - CWaveHeader::kSize) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[CWaveHeader::kSize + 2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[CWaveHeader::kSize + 2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    return samples;
}

} // namespace

fs::path Folder(const fs::path& programFolder) {
    return programFolder / "voice";
}

// Example: "停" with n 3 gives voice/ting-3.wav under the program folder; n itself is not
// range-checked here.
fs::path File(const fs::path& programFolder, const std::string& gbkWord, int n) {
    const char* stem = stemOf(gbkWord);
    if (!stem) {
        return {};
    }
    return Folder(programFolder) / (std::string(stem) + "-" + std::to_string(n) + ".wav");
}

int Count(const fs::path& programFolder, const std::string& gbkWord) {
    int n = 0;
    // Only the unbroken run from 1 is counted: with ting-1, ting-2 and ting-4 present the count is
    // 2, and it never exceeds kPerWord.
    while (n < kPerWord && FileIo::FileExists(File(programFolder, gbkWord, n + 1))) {
        ++n;
    }
    return n;
}

Result<> Save(const fs::path& programFolder, const std::string& gbkWord,
              const std::vector<std::int16_t>& samples) {
    if (!stemOf(gbkWord)) {
        return Result<>::failure("not a command word");
    }
    std::error_code error;
    // No error is reported when the folder already exists, so only a real failure returns here.
    fs::create_directories(Folder(programFolder), error);
    if (error) {
        return Result<>::failure(FileIo::KindOfErrno(error.value()), error.message());
    }
    // Because Count stops at the first gap, a new recording fills the lowest missing number; the
    // rotation below runs only when all kPerWord numbers are taken.
    int n = Count(programFolder, gbkWord) + 1;
    if (n > kPerWord) {
        // The oldest is number 1: the others move down a place.
        for (int i = 1; i < kPerWord; ++i) {
            // Moving 2 onto 1 replaces the oldest file, then 3 onto 2 and so on, which frees
            // number kPerWord for the new recording.
            fs::rename(File(programFolder, gbkWord, i + 1), File(programFolder, gbkWord, i), error);
            if (error) {
                return Result<>::failure(FileIo::KindOfErrno(error.value()), error.message());
            }
        }
        n = kPerWord;
    }
    return FileIo::ReplaceFile(File(programFolder, gbkWord, n), waveBytes(samples));
}

Result<> Clear(const fs::path& programFolder, const std::string& gbkWord) {
    // Every number is tried rather than stopping at a gap, so files after a gap go too; the first
    // failed removal is returned at once.
    for (int i = 1; i <= kPerWord; ++i) {
        const fs::path file = File(programFolder, gbkWord, i);
        if (FileIo::FileExists(file)) {
            if (Result<> removed = FileIo::RemoveFile(file); !removed) {
                return removed;
            }
        }
    }
    return {};
}

std::vector<CommandTemplate> Load(const fs::path& programFolder) {
    std::vector<CommandTemplate> templates;
    // One Mfcc object serves every file.
    Mfcc mfcc;
    for (const char* word : {"开始", "停"}) {
        const std::string gbkWord = Gbk::fromUtf8(word);
        for (int i = 1; i <= kPerWord; ++i) {
            const std::vector<std::int16_t> samples = samplesOf(File(programFolder, gbkWord, i));
            const std::int16_t* begin = samples.data();
            const auto [from, to] =
                CommandWordRecognizer::FindUtterance(begin, begin + samples.size());
            // An empty or reversed range means no speech was found, and the file adds no template;
            // a missing or malformed file arrives here with no samples.
            if (to <= from) {
                continue;
            }
            templates.push_back({gbkWord, true, mfcc.features(begin + from, begin + to)});
        }
    }
    return templates;
}

} // namespace OperatorExamples
