/*
 * Carries one job's records through a pipe as a small header, giving the job's index and record
 * count, followed by the raw bytes. Both directions loop over partial transfers, so a caller sees
 * a whole message or a failure.
 */
#include "korvane_sim/job_message.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace korvane::sim {
namespace {

// Sent as raw memory in the machine's own layout, so both ends must agree on this struct.
struct Header {
    std::int32_t index;
    std::uint32_t records;
};

// A job sends a few hundred records at most; a larger count is a damaged header.
constexpr std::uint32_t kMaxRecords = 1u << 20;

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* at = static_cast<const std::byte*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, at, size);
        // A signal interrupted the call before any byte moved, so it is simply repeated.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// How many bytes arrived before the end of the pipe (size when all did), or -1 when
// reading failed.
ssize_t ReadAll(int fd, void* data, std::size_t size) {
    auto* at = static_cast<std::byte*>(data);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t read_now = read(fd, at + got, size - got);
        if (read_now < 0 && errno == EINTR) continue;
        if (read_now < 0) return -1;
        if (read_now == 0) break;
        got += static_cast<std::size_t>(read_now);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

// bytes must hold whole records and recordSize must not be zero: the division drops a remainder
// that would still be sent.
bool WriteJobMessage(int fd, int index, std::span<const std::byte> bytes, std::size_t recordSize) {
    const Header header{index, static_cast<std::uint32_t>(bytes.size() / recordSize)};
    return WriteAll(fd, &header, sizeof header) && WriteAll(fd, bytes.data(), bytes.size());
}

JobRead ReadJobMessage(int fd, std::size_t recordSize, JobMessage& message) {
    Header header{};
    const ssize_t got = ReadAll(fd, &header, sizeof header);
    // No byte at all is a clean end; three bytes and then the end is a broken message.
    if (got == 0) return JobRead::End;
    // The count is checked before the resize, so a damaged header cannot demand a huge buffer.
    if (got != sizeof header || header.index < 0 || header.records > kMaxRecords) return JobRead::Broken;
    message.index = header.index;
    message.bytes.resize(header.records * recordSize);
    const auto size = static_cast<ssize_t>(message.bytes.size());
    return ReadAll(fd, message.bytes.data(), message.bytes.size()) == size ? JobRead::Message : JobRead::Broken;
}

}  // namespace korvane::sim
