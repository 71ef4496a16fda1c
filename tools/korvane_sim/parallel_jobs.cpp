#include "korvane_sim/parallel_jobs.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>

#include "korvane_sim/job_message.h"

namespace korvane::sim {
namespace {

using Job = std::function<std::vector<std::byte>(int index)>;
using Counter = std::atomic<int>;
static_assert(Counter::is_always_lock_free, "the counters are shared between processes");

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Memory shared by the parent and its workers: the next job to hand out, and the job each
// worker is on (-1 once it has sent its last).
class JobBoard {
public:
    explicit JobBoard(int workers) : bytes_(sizeof(Counter) * static_cast<std::size_t>(1 + workers)) {
        void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return;
        counters_ = static_cast<Counter*>(memory);
        new (counters_) Counter(0);
        for (int worker = 0; worker < workers; ++worker) new (counters_ + 1 + worker) Counter(-1);
    }
    ~JobBoard() {
        if (counters_) munmap(counters_, bytes_);
    }
    JobBoard(const JobBoard&) = delete;
    JobBoard& operator=(const JobBoard&) = delete;

    bool Shared() const { return counters_ != nullptr; }
    int Take(int worker) {
        const int index = counters_[0].fetch_add(1);
        counters_[1 + worker].store(index);
        return index;
    }
    void Finish(int worker) { counters_[1 + worker].store(-1); }
    int Current(int worker) const { return counters_[1 + worker].load(); }

private:
    std::size_t bytes_;
    Counter* counters_ = nullptr;
};

// noexcept: a job that throws ends the worker through std::terminate, as it would end a
// program of its own, instead of unwinding into the parent's code in this copy of it.
[[noreturn]] void WorkAndExit(int worker, int count, int fd, JobBoard& board, std::size_t recordSize,
                              const Job& job) noexcept {
    int status = 0;
    for (int index = board.Take(worker); index < count; index = board.Take(worker)) {
        const std::vector<std::byte> bytes = job(index);
        if (!WriteJobMessage(fd, index, bytes, recordSize)) {
            status = 1;
            break;
        }
    }
    if (status == 0) board.Finish(worker);
    close(fd);
    // The parent flushed its buffers before the fork, so these hold this worker's output
    // alone; _exit runs none of the parent's exit handlers and static destructors.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

struct Worker {
    pid_t pid = -1;  // -1 once reaped
    int fd = -1;     // the read end of its pipe; -1 once closed
};

class WorkerPool {
public:
    WorkerPool(int count, std::size_t recordSize) : count_(count), recordSize_(recordSize), results_(count) {}
    ~WorkerPool() { Stop(); }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Empty, or why not every worker could be started.
    std::string Start(int workers, JobBoard& board, const Job& job) {
        std::fflush(stdout);
        std::fflush(stderr);
        for (int w = 0; w < workers; ++w) {
            int fds[2];
            if (pipe(fds) != 0) return SystemError("cannot open a pipe to a worker process");
            const pid_t pid = fork();
            if (pid < 0) {
                const std::string why = SystemError("cannot start a worker process");
                close(fds[0]);
                close(fds[1]);
                return why;
            }
            if (pid == 0) {
                close(fds[0]);
                for (const Worker& other : workers_) close(other.fd);
                WorkAndExit(w, count_, fds[1], board, recordSize_, job);
            }
            // Closed at once, so that no later worker holds it open and its end is seen.
            close(fds[1]);
            workers_.push_back({pid, fds[0]});
        }
        return {};
    }

    // Reads what the workers send until all have ended; empty, or the first failure.
    std::string Collect(const JobBoard& board) {
        received_.assign(static_cast<std::size_t>(count_), false);
        for (std::size_t open = workers_.size(); open > 0;) {
            std::vector<pollfd> polls;
            std::vector<std::size_t> polled;
            for (std::size_t w = 0; w < workers_.size(); ++w)
                if (workers_[w].fd >= 0) {
                    polls.push_back({workers_[w].fd, POLLIN, 0});
                    polled.push_back(w);
                }
            if (poll(polls.data(), polls.size(), -1) < 0) {
                if (errno == EINTR) continue;
                return SystemError("cannot wait for the worker processes");
            }
            for (std::size_t p = 0; p < polls.size(); ++p) {
                if (polls[p].revents == 0) continue;
                const std::size_t w = polled[p];
                JobMessage message;
                switch (ReadJobMessage(workers_[w].fd, recordSize_, message)) {
                    case JobRead::Message:
                        if (message.index >= count_ || received_[static_cast<std::size_t>(message.index)])
                            return "a worker process sent job " + std::to_string(message.index) + ", not one it was given";
                        received_[static_cast<std::size_t>(message.index)] = true;
                        results_[static_cast<std::size_t>(message.index)] = std::move(message.bytes);
                        break;
                    case JobRead::End:
                        close(workers_[w].fd);
                        workers_[w].fd = -1;
                        --open;
                        if (std::string failure = Reap(w, board); !failure.empty()) return failure;
                        break;
                    case JobRead::Broken:
                        return "a worker process sent a short record" + During(w, board);
                }
            }
        }
        return {};
    }

    std::vector<std::vector<std::byte>> TakeResults() { return std::move(results_); }

private:
    // Waits for a worker whose pipe has ended; empty when it ended well.
    std::string Reap(std::size_t w, const JobBoard& board) {
        int status = 0;
        while (waitpid(workers_[w].pid, &status, 0) < 0)
            if (errno != EINTR) return SystemError("cannot wait for a worker process");
        workers_[w].pid = -1;
        if (WIFSIGNALED(status))
            return "a worker process was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                   strsignal(WTERMSIG(status)) + ")" + During(w, board);
        if (WEXITSTATUS(status) != 0)
            return "a worker process ended with exit code " + std::to_string(WEXITSTATUS(status)) + During(w, board);
        if (board.Current(static_cast<int>(w)) != -1)
            return "a worker process ended without sending its results" + During(w, board);
        return {};
    }

    // The job a failed worker had not finished, if it was on one.
    std::string During(std::size_t w, const JobBoard& board) const {
        const int index = board.Current(static_cast<int>(w));
        if (index < 0 || index >= count_ || received_[static_cast<std::size_t>(index)]) return {};
        return " during job " + std::to_string(index) + " of " + std::to_string(count_);
    }

    // Ends the workers still running (after a failure) and closes their pipes.
    void Stop() {
        for (Worker& worker : workers_) {
            if (worker.fd >= 0) close(worker.fd);
            if (worker.pid > 0) {
                kill(worker.pid, SIGKILL);
                while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
                }
            }
        }
        workers_.clear();
    }

    int count_;
    std::size_t recordSize_;
    std::vector<std::vector<std::byte>> results_;
    std::vector<bool> received_;
    std::vector<Worker> workers_;
};

}  // namespace

std::optional<std::vector<std::vector<std::byte>>> RunJobBytes(int count, int workers, std::size_t recordSize,
                                                               const Job& job, std::string& error) {
    workers = std::min(workers, count);
    if (workers <= 1) {
        std::vector<std::vector<std::byte>> results;
        for (int index = 0; index < count; ++index) results.push_back(job(index));
        return results;
    }
    JobBoard board(workers);
    if (!board.Shared()) {
        error = SystemError("cannot share the job counter with worker processes");
        return std::nullopt;
    }
    WorkerPool pool(count, recordSize);
    error = pool.Start(workers, board, job);
    if (error.empty()) error = pool.Collect(board);
    if (!error.empty()) return std::nullopt;
    return pool.TakeResults();
}

}  // namespace korvane::sim
