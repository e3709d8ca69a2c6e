// A tiny HTTP server of the tests' own on a free loopback port, serving files from memory and
// misbehaving on request: a connection cut after some bytes, a stall, a body longer than the file,
// a status 500. It honours "Range: bytes=N-" and records the ranges it was asked for.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Answers HTTP requests from an in-memory table, applying at most one fault to each. The
// constructor binds and starts an accepting thread, which gives each connection its own worker; a
// worker reads one request, sends one answer and closes. Tests fill the files and rules, fetch
// from Address(), and then read back the recorded ranges. Both sides share those tables under one
// mutex, and the destructor stops and joins all threads before the tables go away.
class FaultServer {
public:
    // IgnoreRange: a range request gets the whole file with 200, as a server without ranges answers.
    enum class Fault { None, CutAfter, Stall, LongerBody, Status500, IgnoreRange };
    struct Rule {
        Fault fault = Fault::None;
        std::size_t bytes = 0;  // CutAfter / Stall: body bytes sent first
        // Counts down per request: with 2, the first two requests get the fault and the third is
        // served plainly.
        int times = -1;         // requests it applies to; then the file is served plainly (-1: all)
    };

    FaultServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0) throw std::runtime_error("socket");
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so servers running in parallel do not collide.
        addr.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 16) != 0)
            throw std::runtime_error("bind on 127.0.0.1");
        // Reads back the port that was picked. This must come before the acceptor starts, since
        // Address() relies on it without a lock.
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~FaultServer() {
        // Order matters: the flag goes first so that woken threads see it, the shutdown wakes the
        // blocked accept, and the acceptor is joined before the workers because it is the thread
        // that adds to their list. The descriptor is closed last, when no thread uses it.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        for (auto& t : workers_) t.join();
        ::close(listener_);
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Paths are keys without the leading slash, "a/b.txt" for "/a/b.txt". A second Put replaces
    // the content for later requests.
    void Put(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    // Replaces any earlier rule for the path, including what was left of its count.
    void SetRule(const std::string& path, Rule rule) {
        std::lock_guard lock(mutex_);
        rules_[path] = rule;
    }
    // The "Range" header of every request for `path`, in order ("" for none).
    std::vector<std::string> Ranges(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Returns a copy, so workers can go on recording. An unknown path gives an empty list.
        return ranges_[path];
    }

private:
    void Accept() {
        while (!stopping_) {
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            // Finished workers stay in the list until the destructor joins them.
            workers_.emplace_back([this, fd] {
                Serve(fd);
                ::close(fd);
            });
        }
    }

    void SendAll(int fd, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client
            // that has hung up into an error return instead of a SIGPIPE that would end the test
            // process.
            ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    void Serve(int fd) {
        std::string request;
        char buffer[4096];
        // Reads up to the blank line that ends the headers; the size limit ends the loop for a
        // request that never sends one.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd p{fd, POLLIN, 0};
            // The 100 ms timeout lets an idle connection notice the stop flag, so the destructor's
            // join does not hang on it.
            if (::poll(&p, 1, 100) <= 0) {
                if (stopping_) return;
                continue;
            }
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        auto firstSpace = request.find(' ');
        auto secondSpace = request.find(' ', firstSpace + 1);
        if (firstSpace == std::string::npos || secondSpace == std::string::npos) return;
        // For "GET /a/b.txt HTTP/1.1" the spaces are at 3 and 12, so this takes 7 characters from
        // 5, "a/b.txt", without the slash.
        std::string path = request.substr(firstSpace + 2, secondSpace - firstSpace - 2);
        std::string range;
        if (auto at = request.find("\r\nRange: "); at != std::string::npos)
            range = request.substr(at + 9, request.find("\r\n", at + 9) - at - 9);

        Rule rule;
        std::string body;
        bool found = false;
        {
            // Held only while copying the file and the rule; sending happens outside it, so a
            // stalled answer blocks neither the test nor other requests.
            std::lock_guard lock(mutex_);
            // Recorded before any fault or 404 is chosen, so failed requests count too.
            ranges_[path].push_back(range);
            if (auto it = files_.find(path); it != files_.end()) {
                body = it->second;
                found = true;
            }
            if (auto it = rules_.find(path); it != rules_.end() && it->second.times != 0) {
                rule = it->second;
                if (it->second.times > 0) --it->second.times;
            }
        }
        if (rule.fault == Fault::Status500) {
            SendAll(fd, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\nerror");
            return;
        }
        if (!found) {
            SendAll(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        std::size_t from = 0;
        // stoul stops at the dash: "bytes=40-" gives 40. A start of 0 is answered with 200 and the
        // whole file.
        if (range.rfind("bytes=", 0) == 0) from = std::stoul(range.substr(6));
        std::string status = "200 OK";
        std::string extra;
        if (from > 0 && rule.fault != Fault::IgnoreRange) {
            if (from >= body.size()) {
                SendAll(fd, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                return;
            }
            status = "206 Partial Content";
            // The last position is inclusive: from 40 in a 100-byte file gives "bytes 40-99/100"
            // and a body of 60 bytes.
            extra = "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(body.size() - 1) + "/" +
                    std::to_string(body.size()) + "\r\n";
            body = body.substr(from);
        }
        // Added before the length is computed, so Content-Length agrees with the longer body; only
        // the size the client expected differs.
        if (rule.fault == Fault::LongerBody) body += std::string(64, 'x');
        SendAll(fd, "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
                        "Connection: close\r\n\r\n");
        // The header has already promised the full length: with bytes = 40 and a 100-byte body,
        // the client gets 40 and then a closed connection.
        if (rule.fault == Fault::CutAfter) {
            SendAll(fd, body.substr(0, std::min(rule.bytes, body.size())));
            return;
        }
        if (rule.fault == Fault::Stall) {
            SendAll(fd, body.substr(0, std::min(rule.bytes, body.size())));
            // Holds the connection open without a byte until the client gives up or the server stops.
            for (int i = 0; i < 3000 && !stopping_; ++i) {
                pollfd p{fd, POLLIN, 0};
                // Readable with nothing to read means that the client closed. Stray bytes are
                // dropped one at a time; without any, 3000 waits of 10 ms end the stall after
                // about 30 s.
                if (::poll(&p, 1, 10) > 0) {
                    char c;
                    if (::recv(fd, &c, 1, 0) <= 0) return;
                }
            }
            return;
        }
        SendAll(fd, body);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, Rule> rules_;
    std::map<std::string, std::vector<std::string>> ranges_;
};

}  // namespace testsupport
