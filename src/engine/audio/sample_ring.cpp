/*
 * Keeps queued samples as a start index and a size, wrapping both writes and reads at the end of a
 * fixed buffer.
 */
#include "engine/audio/sample_ring.h"

#include <algorithm>

namespace korvane {

std::size_t SampleRing::Write(std::span<const std::int16_t> samples) {
    const std::size_t count = std::min(samples.size(), Free());
    const std::size_t capacity = samples_.size();
    const std::size_t end = (start_ + size_) % std::max<std::size_t>(capacity, 1);
    // With capacity 8, start 6 and size 1, writing 3 puts one sample at index 7 and two at index
    // 0.
    const std::size_t first = std::min(count, capacity - end);
    std::copy_n(samples.begin(), first, samples_.begin() + static_cast<std::ptrdiff_t>(end));
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(first), count - first, samples_.begin());
    size_ += count;
    return count;
}

std::span<const std::int16_t> SampleRing::Front() const {
    return std::span<const std::int16_t>(samples_).subspan(start_, std::min(size_, samples_.size() - start_));
}

void SampleRing::Consume(std::size_t count) {
    count = std::min(count, size_);
    // Also keeps a ring of capacity 0 from reaching the modulo.
    if (count == 0) return;
    start_ = (start_ + count) % samples_.size();
    size_ -= count;
}

void SampleRing::Clear() {
    start_ = 0;
    size_ = 0;
}

}  // namespace korvane
