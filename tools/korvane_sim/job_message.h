#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace korvane::sim {

// What a worker process sends its parent through a pipe for one job: the job's index
// and the bytes of its records, framed so the reader knows where a message ends.
struct JobMessage {
    int index = 0;
    std::vector<std::byte> bytes;  // a whole number of records
};

enum class JobRead {
    Message,  // one whole message was read
    End,      // the pipe was closed between two messages
    Broken,   // the pipe was closed, or failed, inside a message, or its header is impossible
};

// False when the pipe would not take it all (the reader has gone).
bool WriteJobMessage(int fd, int index, std::span<const std::byte> bytes, std::size_t recordSize);
JobRead ReadJobMessage(int fd, std::size_t recordSize, JobMessage& message);

}  // namespace korvane::sim
