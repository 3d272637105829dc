// What the fuzz targets share: a private working directory for the files the
// program writes, and a byte reader that runs dry into zeros.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Creates a fresh directory under $TMPDIR (or /tmp) and makes it the working
// directory of the process; it is removed with its files when the process
// exits normally. Call once, from LLVMFuzzerInitialize, with its arguments:
// the relative paths among them (inputs, corpora, -artifact_prefix= and the
// like) are made absolute first, so that they still name what they named.
void enterScratchDir(int* argc, char*** argv);
// Removes every file in the scratch directory, so that no input sees the
// files of another.
void clearScratchDir();

// Reads an input front to back; past its end every byte is 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : p_(data), n_(size) {}
    uint8_t next()
    {
        if (n_ == 0) return 0;
        --n_;
        return *p_++;
    }
    bool empty() const { return n_ == 0; }
    size_t left() const { return n_; }

private:
    const uint8_t* p_;
    size_t n_;
};

}  // namespace fuzz
