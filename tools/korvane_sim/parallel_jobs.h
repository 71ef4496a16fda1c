#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace korvane::sim {

// Runs job(0) .. job(count - 1) and returns what each job returned, by job index.
//
// With one worker the jobs run here, one after the other. With more they run in that many
// worker processes forked from this one: code whose state is process-wide (statics,
// shared sources) cannot run on threads side by side, but every forked process has its
// own copy, and copy-on-write shares what was loaded before. Each worker takes the next
// job of a shared counter when it is free, so long jobs do not leave the others idle, and
// sends back each job's records through its own pipe. The results do not depend on the
// number of workers.
//
// Empty, with one line in error, when a worker died, ended in the middle of a job or
// sent a damaged message; the remaining workers are stopped then.
std::optional<std::vector<std::vector<std::byte>>> RunJobBytes(
    int count, int workers, std::size_t recordSize, const std::function<std::vector<std::byte>(int index)>& job,
    std::string& error);

// The same with records of a type that can be sent as its bytes.
template <class Record>
std::optional<std::vector<std::vector<Record>>> RunJobs(int count, int workers,
                                                        const std::function<std::vector<Record>(int index)>& job,
                                                        std::string& error) {
    static_assert(std::is_trivially_copyable_v<Record>, "records travel between processes as bytes");
    const auto sent = RunJobBytes(
        count, workers, sizeof(Record),
        [&](int index) {
            const std::vector<Record> records = job(index);
            std::vector<std::byte> bytes(records.size() * sizeof(Record));
            if (!bytes.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
            return bytes;
        },
        error);
    if (!sent) return std::nullopt;
    std::vector<std::vector<Record>> results(sent->size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::vector<std::byte>& bytes = (*sent)[i];
        results[i].resize(bytes.size() / sizeof(Record));
        if (!bytes.empty()) std::memcpy(results[i].data(), bytes.data(), bytes.size());
    }
    return results;
}

}  // namespace korvane::sim
