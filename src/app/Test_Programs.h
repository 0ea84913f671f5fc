// Test_Programs: the game's programs (neon-sim, neon) and tools run from tests — a command run to its
// end with its output, or a child process started with its own environment, watched and stopped.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace neon::test {

// `s` as one word for sh.
inline std::string Shell_Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Program_Result {
    int Status = -1;     // the exit status, or 128 + the signal that ended it
    std::string Output;  // what it wrote on stdout (and stderr, when the command sends it there)
};

// Runs `command` with sh and waits for it.
inline Program_Result Run_Command(const std::string& command) {
    Program_Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.Output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// A program started in the background with this process's environment plus `extra_env`
// ("NAME=value"), its stdout and stderr going to `output_file`. Stopped (SIGKILL) and reaped when
// the object goes, if it is still running then.
class Child_Process {
public:
    // `pass_fd` >= 0: a descriptor of this process the child keeps under the same number.
    Child_Process(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
                  const std::string& output_file, int pass_fd = -1) {
        std::vector<std::string> env_strings = extra_env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const std::string& x : extra_env)
                replaced = replaced || entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
            if (!replaced)
                env_strings.push_back(entry);
        }
        std::vector<char*> args, env;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : env_strings) env.push_back(const_cast<char*>(e.c_str()));
        env.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (pass_fd >= 0)
            posix_spawn_file_actions_adddup2(&actions, pass_fd, pass_fd);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child_Process() {
        if (Running()) {
            ::kill(pid_, SIGKILL);
            Wait(10.0);
        }
    }
    Child_Process(const Child_Process&) = delete;
    Child_Process& operator=(const Child_Process&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Running() const { return pid_ > 0 && status_ < 0; }
    void Signal(int signal) {
        if (Running())
            ::kill(pid_, signal);
    }
    // Waits up to `seconds` for the program to end; its status as for Program_Result, or -1 while
    // it still runs.
    int Wait(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Running()) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (done < 0 || std::chrono::steady_clock::now() > until)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace neon::test
