#pragma once
// Small helpers for tests: a temporary folder and screen reading.
#include <filesystem>
#include <random>
#include <string>

#include "platform/virtual_platform.h"
#include "text/cp437.h"

namespace se::test {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                ("se-test-" + std::to_string(device()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A screen row as UTF-8, all 80 cells: box lines read as they look.
inline std::string rowUtf8(const Platform& p, int row) { return utf8OfCp437(p.screen().rowText(row)); }

// Cells from..to of a row as UTF-8.
inline std::string cellsUtf8(const Platform& p, int row, int fromCol, int toCol) {
    return utf8OfCp437(p.screen().rowText(row).substr(fromCol - 1, toCol - fromCol + 1));
}

}  // namespace se::test

#include <optional>

#include "product_maker.h"
#include "shell/program.h"

namespace se::test {

// A product directory in a temporary folder, with a virtual platform whose
// current directory it is. The default product: participant 1, a runner who
// counts in miles, "Smith, John", colour display, no events.
struct TestProduct {
    TempDir dir;
    product::ProductSpec spec;
    std::optional<VirtualPlatform> platform;

    TestProduct() { spec.participants.push_back({'r', 'm', "Smith", "John"}); }

    // Writes the spec's files and makes a fresh platform on the folder.
    VirtualPlatform& make() {
        product::makeProductDirectory(dir.path(), spec);
        platform.emplace(dir.path());
        return *platform;
    }
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
};

// Runs the whole program until it ends or its scripted keys run out. Nothing
// when the keys ran out (the screen shows where the run stopped).
inline std::optional<ProgramOutcome> runScripted(VirtualPlatform& platform) {
    try {
        return runProgram(platform);
    } catch (const KeysExhausted&) {
        return std::nullopt;
    }
}

}  // namespace se::test
