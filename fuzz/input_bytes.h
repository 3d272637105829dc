// A fuzz input read front to back, as the targets take their choices from it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzz {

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
