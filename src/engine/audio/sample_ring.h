#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvane {

// A fixed ring of samples: the game writes at the back what the sound output takes from the
// front. It never allocates after construction; whoever shares it holds the lock around
// each call.
class SampleRing {
public:
    explicit SampleRing(std::size_t capacity) : samples_(capacity) {}

    std::size_t Size() const { return size_; }
    std::size_t Free() const { return samples_.size() - size_; }

    // Appends as many samples as there is room for; gives that count.
    std::size_t Write(std::span<const std::int16_t> samples);
    // The oldest samples that lie in one piece (all of them unless they wrap round).
    std::span<const std::int16_t> Front() const;
    // Drops the first count samples (at most Size()).
    void Consume(std::size_t count);
    void Clear();

private:
    std::vector<std::int16_t> samples_;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};

}  // namespace korvane
