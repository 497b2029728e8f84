/*
 * Makes a uniquely named folder under the system temp directory for one test, and removes it with
 * its contents on destruction. ReadBytes and WriteBytes move whole files as raw bytes with no text
 * translation.
 */
#include "TempFolder.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

TempFolder::TempFolder() {
    // A fresh folder with a random name; create_directory fails on a name
    // already taken, so two tests never share one (as with mkdtemp, which
    // Windows lacks).
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        // The name takes eight plus four hex digits from two random draws. A name already taken
        // only costs another attempt, up to 100.
        std::snprintf(name, sizeof name, "zanfor-test-%08x%04x", random(), random() & 0xFFFF);
        std::error_code ec;
        if (std::filesystem::create_directory(base / name, ec) && !ec) {
            m_path = base / name;
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made in " + base.u8string());
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Owner permissions are restored first, because a folder a test made read-only or unreadable
    // would stop remove_all. Both calls take an error code, so the destructor does not throw.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    // Streaming the buffer copies every byte in binary mode; a file that cannot be opened yields
    // an empty string.
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    // trunc discards any old contents, so the file holds exactly the bytes given.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
