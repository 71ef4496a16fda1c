/*
 * Tests RunJobs with real worker processes, and the pipe messages that carry results, by
 * themselves. The RunJobs tests cover result order, which process runs a job, how jobs are shared
 * out, and what is reported when a worker dies. The JobMessage test captures one written message
 * and replays prefixes of it through a fresh pipe, to see where the reader tells a proper end from
 * a cut.
 */
#include "korvane_sim/parallel_jobs.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "korvane_sim/job_message.h"

namespace korvane::sim {
namespace {

// Records cross the pipe as raw bytes of sizeof(Record), so the type must stay plain data without
// pointers or owning members.
struct Record {
    int job;
    int part;
    double value;
    pid_t process;
};

// Job i sends i % 3 records: none, one or two.
std::vector<Record> Parts(int index) {
    std::vector<Record> records;
    // getpid runs where the job runs and so marks the process. Job 5 gives two records, with
    // values 0.5 and 1.5.
    for (int part = 0; part < index % 3; ++part) records.push_back({index, part, index * 0.1 + part, getpid()});
    return records;
}

TEST(ParallelJobs, ResultsComeBackByJobIndexOnAnyNumberOfWorkers) {
    for (const int workers : {1, 2, 4, 9}) {
        // The counts include no jobs at all, fewer jobs than workers, and many more.
        for (const int count : {0, 1, 5, 40}) {
            SCOPED_TRACE(std::to_string(workers) + " workers, " + std::to_string(count) + " jobs");
            std::string error;
            const auto results = RunJobs<Record>(count, workers, Parts, error);
            ASSERT_TRUE(results) << error;
            ASSERT_EQ(results->size(), static_cast<std::size_t>(count));
            for (int index = 0; index < count; ++index) {
                const std::vector<Record>& records = (*results)[static_cast<std::size_t>(index)];
                ASSERT_EQ(records.size(), static_cast<std::size_t>(index % 3)) << "job " << index;
                for (int part = 0; part < index % 3; ++part) {
                    const Record& record = records[static_cast<std::size_t>(part)];
                    EXPECT_EQ(record.job, index);
                    EXPECT_EQ(record.part, part);
                    // Exact comparison is right here: the value is computed by the same expression
                    // and only copied as bytes.
                    EXPECT_EQ(record.value, index * 0.1 + part);
                }
            }
        }
    }
}

TEST(ParallelJobs, OneWorkerRunsHereMoreRunInOtherProcesses) {
    for (const int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        std::string error;
        const auto results = RunJobs<Record>(8, workers, Parts, error);
        ASSERT_TRUE(results) << error;
        for (const std::vector<Record>& records : *results)
            for (const Record& record : records) EXPECT_EQ(record.process == getpid(), workers == 1);
    }
}

// Memory this process shares with the workers it forks.
template <class T>
T* SharedWithWorkers() {
    // After a fork, ordinary memory is private to each process, and a worker's increments would
    // never reach the others; MAP_SHARED keeps one copy for all.
    void* memory = mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : new (memory) T();
}

// Job 0 waits until every other job is done: with jobs dealt out in advance some of them
// would wait behind it on the same worker, and it would give up.
TEST(ParallelJobs, AFreeWorkerTakesTheNextJob) {
    auto* done = SharedWithWorkers<std::atomic<int>>();
    ASSERT_NE(done, nullptr);
    constexpr int kJobs = 12;
    const auto job = [done](int index) {
        if (index > 0) {
            // Jobs 1 to 11 each count themselves. With job 0 holding one of the two workers, the
            // other has to run all eleven.
            ++*done;
            return std::vector<int>{1};
        }
        // The deadline turns a wrong distribution into a failed expectation instead of a test that
        // hangs.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (done->load() < kJobs - 1 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::vector<int>{done->load() == kJobs - 1 ? 1 : 0};
    };
    std::string error;
    const auto results = RunJobs<int>(kJobs, 2, job, error);
    // Unmapped before the assertion, which would otherwise leave the function with the memory
    // still mapped.
    munmap(done, sizeof *done);
    ASSERT_TRUE(results) << error;
    EXPECT_EQ((*results)[0], std::vector<int>{1}) << "job 0 waited for the others in vain";
}

struct Failure {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*fail)();
    const char* error;
};

TEST(ParallelJobs, AFailedWorkerFailsTheRunAndStopsTheOthers) {
    // The thrown exception is expected to go uncaught in the worker, which ends in std::abort and
    // so reports signal 6 too. Exit code 0 is still a failure, because the results never arrived.
    const Failure failures[] = {
        {"killed", [] { raise(SIGKILL); }, "a worker process was killed by signal 9 (Killed) during job 3 of 8"},
        {"aborted", [] { std::abort(); }, "a worker process was killed by signal 6 (Aborted) during job 3 of 8"},
        {"threw", [] { throw std::runtime_error("the job threw"); },
         "a worker process was killed by signal 6 (Aborted) during job 3 of 8"},
        {"exit code", [] { _exit(3); }, "a worker process ended with exit code 3 during job 3 of 8"},
        {"quiet exit", [] { _exit(0); }, "a worker process ended without sending its results during job 3 of 8"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        const auto job = [&failure](int index) {
            if (index == 3) failure.fail();
            return Parts(index);
        };
        std::string error;
        EXPECT_FALSE(RunJobs<Record>(8, 3, job, error));
        EXPECT_EQ(error, failure.error);
        // Every worker was waited for: no child is left.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        // waitpid would return 0 for a child still running and a process id for one not yet
        // reaped; -1 with ECHILD means there is neither.
        EXPECT_EQ(errno, ECHILD);
    }
}

// The bytes need not form meaningful records; only their number and their unchanged arrival
// matter.
const std::vector<std::byte> kTwoRecords(2 * sizeof(Record), std::byte{7});

// The bytes of job 5's message of two records, as a worker sends them.
std::vector<std::byte> SentMessage() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    // Written in full before anyone reads, which works because so small a message fits in the
    // pipe's buffer.
    EXPECT_TRUE(WriteJobMessage(fds[1], 5, kTwoRecords, sizeof(Record)));
    close(fds[1]);
    std::vector<std::byte> sent(256);
    // The count returned by read trims the buffer to the message's real length.
    sent.resize(static_cast<std::size_t>(read(fds[0], sent.data(), sent.size())));
    close(fds[0]);
    return sent;
}

// What the parent reads when the pipe ends after the first `bytes` bytes of `sent`, and
// after a whole message, the end.
JobRead ReadCut(const std::vector<std::byte>& sent, std::size_t bytes, JobMessage& message) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], sent.data(), bytes), static_cast<ssize_t>(bytes));
    // With the write end closed the reader meets the end of the data; otherwise it would block
    // waiting for the missing bytes.
    close(fds[1]);
    const JobRead first = ReadJobMessage(fds[0], sizeof(Record), message);
    if (first == JobRead::Message) {
        // The same message object is passed again, so the caller's later checks also rely on End
        // leaving it unchanged.
        EXPECT_EQ(ReadJobMessage(fds[0], sizeof(Record), message), JobRead::End);
    }
    close(fds[0]);
    return first;
}

TEST(JobMessage, AMessageCutShortIsBroken) {
    const std::vector<std::byte> sent = SentMessage();
    // The header's size is derived from the captured message, so the test does not depend on its
    // layout.
    const std::size_t whole = sent.size(), header = whole - kTwoRecords.size();
    // Only a cut before the first byte is a proper end. A header alone, or a header with one whole
    // record, is still broken because two records were announced.
    const struct {
        std::size_t bytes;
        JobRead read;
    } cases[] = {
        {0, JobRead::End},
        {header / 2, JobRead::Broken},
        {header, JobRead::Broken},
        {header + sizeof(Record), JobRead::Broken},
        {whole - 1, JobRead::Broken},
        {whole, JobRead::Message},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        JobMessage message;
        EXPECT_EQ(ReadCut(sent, c.bytes, message), c.read);
        if (c.read == JobRead::Message) {
            EXPECT_EQ(message.index, 5);
            EXPECT_EQ(message.bytes, kTwoRecords);
        }
    }
}

}  // namespace
}  // namespace korvane::sim
