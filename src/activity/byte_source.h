#pragma once
// The bytes of an activity file, read front to back in pieces: a plain file
// or a gzip-compressed one, so that a reader holds only a buffer's worth of
// it at a time whatever the file's size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace se {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes into buffer: the count read, 0 at the end. A failure
    // (a read error, damaged gzip data) is thrown as a ByteSourceFailure.
    virtual std::size_t read(std::uint8_t* buffer, std::size_t size) = 0;
};

struct ByteSourceFailure {
    std::string reason;
};

// The most bytes a compressed file may unpack to: a file that unpacks to
// more is refused, so that a small file cannot keep the run busy for hours.
constexpr std::uint64_t MaxUnpackedBytes = std::uint64_t{4} * 1024 * 1024 * 1024;

// Opens the file, through zlib when gzipped is true; the reason when it
// cannot be opened.
std::variant<std::unique_ptr<ByteSource>, std::string> openByteSource(const std::string& path, bool gzipped);

// The bytes of a block of memory (for the tests and the fuzz target).
std::unique_ptr<ByteSource> memoryByteSource(const std::uint8_t* data, std::size_t size);

}  // namespace se
