#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;

// The game run as a child process, its log read through a pipe; killed if still running
// when the object goes.
class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        log_ = fds[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (log_ >= 0) close(log_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads the log until it holds text; false at its end or after limit.
    bool WaitForLog(const std::string& text, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (text_.find(text) == std::string::npos) {
            if (!ReadSome() || std::chrono::steady_clock::now() > deadline) return false;
        }
        return true;
    }
    // The wait status once the process has ended, read to the end of its log; nothing if
    // it is still running after limit.
    std::optional<int> Wait(std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            // Keeps reading, so a full pipe never holds the game up.
            pollfd log{log_, POLLIN, 0};
            if (poll(&log, 1, 10) > 0) ReadSome();
        }
        while (ReadSome()) {
        }
        status_ = status;
        return status_;
    }
    void Signal(int signal) const { kill(pid_, signal); }
    const std::string& Log() const { return text_; }

private:
    bool ReadSome() {
        char buffer[4096];
        const ssize_t got = read(log_, buffer, sizeof buffer);
        if (got <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int log_ = -1;
    std::string text_;
    std::optional<int> status_;
};

// A script run stops on Ctrl-C or a termination request, in the middle of a wait, as a
// plain headless run does: with a failing status and a line saying why.
TEST(ScriptStop, ASignalEndsAScriptInTheMiddleOfAWait) {
    TempDir dir("script-stop");
    {
        // Far more game time than the bound below lets it play.
        std::ofstream script(dir / "long.txt");
        for (int i = 0; i < 100; ++i) script << "wait 86400\n";
    }
    for (const int signal : {SIGTERM, SIGINT}) {
        GameProcess game({KORVANE_EXECUTABLE, "--headless", "--seed", "1", "--data-dir", (dir / "data").string(),
                          "--script", (dir / "long.txt").string()});
        // The seed is logged once the stop handlers are in place.
        ASSERT_TRUE(game.WaitForLog("random seed", 60s)) << game.Log();
        game.Signal(signal);
        const std::optional<int> status = game.Wait(60s);
        ASSERT_TRUE(status) << "still running a minute after signal " << signal;
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << signal << " itself";
        EXPECT_NE(WEXITSTATUS(*status), 0) << signal;
        EXPECT_NE(game.Log().find("(wait 86400): stopped"), std::string::npos) << game.Log();
    }
}

}  // namespace
}  // namespace korvane
