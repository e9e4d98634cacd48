// What every fuzz target shares: a reader that turns the fuzzer's bytes into
// choices, and the way a target stops the run when a property does not hold.
#ifndef VT_FUZZ_INPUT_H
#define VT_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vtfuzz {

// Reports a property that does not hold and aborts, so that the fuzzer
// keeps the input that showed it.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

#define VT_FUZZ_CHECK(condition, ...) \
    do {                              \
        if (!(condition)) ::vtfuzz::fail(__VA_ARGS__); \
    } while (0)

// The fuzzer's bytes read front to back; past the end every read gives
// zeros, so a short input is still a whole case.
class ByteReader {
  public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    template <class T>
    T raw() {
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes) b = byte();
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    size_t left() const { return size_ - pos_; }
    const uint8_t* rest() const { return data_ + pos_; }
    void skipAll() { pos_ = size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The bits of a float or double, for comparisons where -0 and NaN payloads count.
inline uint32_t bitsOf(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
inline uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace vtfuzz

#endif
