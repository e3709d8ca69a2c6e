// Crash tests of stored files: a writer runs in a child process and is killed with SIGKILL after
// a pause; the test gets back what the writer had reported as kept before it died.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace testsupport {

template <class Report>
struct KilledRun {
    bool killed = false;  // false: the writer ended by itself before the kill (exitStatus says how)
    int exitStatus = 0;
    std::vector<Report> reports;  // in the order the writer sent them
};

// `writer` gets the write end of a pipe, reports each value it has kept by writing one Report to
// it, and never returns: on a failure it ends with _exit and a status of its own.
template <class Report>
KilledRun<Report> RunAndKill(const std::function<void(int reportFd)>& writer, std::chrono::microseconds pause) {
    int fds[2];
    if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    pid_t child = fork();
    if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0) {
        close(fds[0]);
        writer(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::this_thread::sleep_for(pause);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    KilledRun<Report> run;
    run.killed = WIFSIGNALED(status);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    Report report{};
    while (read(fds[0], &report, sizeof report) == sizeof report) run.reports.push_back(report);
    close(fds[0]);
    return run;
}

}  // namespace testsupport
