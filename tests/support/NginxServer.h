// A real HTTP server for tests: nginx on a free port of 127.0.0.1 with its own configuration,
// logs and document root in a temporary folder, started by the constructor and stopped by the
// destructor. Never any address but 127.0.0.1.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "TempDir.h"

extern char** environ;

namespace testsupport {

// Owns one nginx child process and the folder it runs in. The destructor's body calls Stop()
// before the members are destroyed, so nginx has exited by the time dir_ removes its files.
// Copying is deleted because two objects would signal and wait for the same process.
class NginxServer {
public:
    static constexpr const char* kBinary = "/usr/sbin/nginx";
    static bool Available() { return ::access(kBinary, X_OK) == 0; }

    NginxServer() {
        // Both folders must exist before nginx starts: it creates the last folder of each temp
        // path in the configuration, such as tmp/body, but not the parent.
        std::filesystem::create_directories(root());
        std::filesystem::create_directories(dir_ / "tmp");
        // Another process may take a port between our probe and nginx's bind: try a few.
        for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) {
            port_ = FreePort();
            WriteConfig();
            Spawn();
            // Stop() sets pid_ back to 0, which is what lets the loop try another port. A server
            // that answers leaves pid_ positive and ends the loop.
            if (!WaitReady()) Stop();
        }
        if (pid_ <= 0) throw std::runtime_error("nginx did not start; see " + (dir_ / "error.log").string());
    }
    ~NginxServer() { Stop(); }
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    // The document root: what is put here is served at Address().
    std::filesystem::path root() const { return dir_ / "root"; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int port() const { return port_; }

private:
    // Binding with port 0 makes the kernel choose an unused port, and getsockname reads the choice
    // back. Nothing holds the port once the socket is closed.
    static int FreePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

    // Running without daemon or master process keeps nginx a single foreground process, so the pid
    // that Spawn() records is the server itself, the one to signal and wait for. Truncation
    // replaces the file of an earlier attempt, which named another port.
    void WriteConfig() {
        std::string d = dir_.path().string();
        std::ofstream conf(dir_ / "nginx.conf", std::ios::trunc);
        conf << "daemon off;\nmaster_process off;\nworker_processes 1;\npid " << d << "/nginx.pid;\n"
             << "error_log " << d << "/error.log warn;\nevents { worker_connections 64; }\n"
             << "http {\n  access_log " << d << "/access.log;\n"
             << "  client_body_temp_path " << d << "/tmp/body;\n  proxy_temp_path " << d << "/tmp/proxy;\n"
             << "  fastcgi_temp_path " << d << "/tmp/fastcgi;\n  uwsgi_temp_path " << d << "/tmp/uwsgi;\n"
             << "  scgi_temp_path " << d << "/tmp/scgi;\n"
             << "  types { application/json json; application/octet-stream sig gz; }\n"
             << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << root().string() << ";\n  }\n}\n";
    }

    void Spawn() {
        std::string conf = (dir_ / "nginx.conf").string(), prefix = dir_.path().string() + "/";
        std::string errorLog = (dir_ / "error.log").string();
        // The -e option sends messages to this log even before the configuration has been read.
        std::vector<std::string> args = {kBinary, "-p", prefix, "-c", conf, "-e", errorLog};
        std::vector<char*> argv;
        // argv holds pointers into the strings of args, so args must not change or go out of scope
        // before posix_spawn returns. The null pointer ends the list.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // Append mode keeps the messages of earlier attempts, as each attempt opens the same log.
        posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        pid_t pid = 0;
        if (posix_spawn(&pid, kBinary, &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
        posix_spawn_file_actions_destroy(&actions);
    }

    // Tries a connection up to 500 times with 10 ms between tries, about 5 seconds in all. On a
    // timeout the child is still running and pid_ still set, so the caller has to call Stop().
    bool WaitReady() {
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            // With WNOHANG the call returns 0 while nginx runs and its pid once it has exited.
            // That also reaps it, so pid_ is cleared at once: the system may give the number to
            // another process, which Stop() must not signal.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(static_cast<std::uint16_t>(port_));
            bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
            ::close(fd);
            if (up) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Blocks until the child has exited, so no zombie stays behind and its port and files are
    // released. A second call does nothing, because pid_ is 0 by then.
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    TempDir dir_;
    int port_ = 0;
    // Positive while there is a child still to be reaped, otherwise 0.
    pid_t pid_ = 0;
};

}  // namespace testsupport
