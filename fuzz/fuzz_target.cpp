// One libFuzzer target over the checks of bad_files.h: built once per check,
// with SE_FUZZ_CHECK naming it. The files go to a folder of their own,
// removed when the run ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "bad_files.h"

namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        char name[] = "/tmp/se-fuzz-XXXXXX";
        if (::mkdtemp(name) == nullptr) std::abort();
        path = name;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folder folder;
    static se::fuzz::BadFiles files(folder.path);
    static const se::fuzz::Check check = *se::fuzz::checkNamed(SE_FUZZ_CHECK);
    const se::fuzz::Finding finding =
        (files.*check)(std::string_view(reinterpret_cast<const char*>(data), size));
    if (finding) {
        std::fprintf(stderr, "%s: %s\n", SE_FUZZ_CHECK, finding->c_str());
        std::abort();
    }
    return 0;
}
