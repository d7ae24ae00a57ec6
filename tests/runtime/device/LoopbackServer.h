/*
 * Binds a listening socket to a free loopback port and answers HTTP requests from threads inside
 * the test process. An acceptor thread polls the socket and starts one worker per connection; the
 * worker reads headers and body, records the request, asks the handler for a reply and sends it,
 * closing the connection afterwards. The list of requests is shared between threads under a mutex,
 * and an atomic flag ends both the accept loop and any pause under way. The destructor sets that
 * flag and joins the threads, so whatever the handler uses has to outlive the server.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 that a test starts for itself. Each connection gets one reply
// from the handler; replies can be sent in slices with pauses, or held back, to test progress and
// timeouts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpRequestSeen {
    std::string method, target, body, contentType;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    // A count larger than the body sends the body in one piece.
    size_t sliceBytes = 0;  // 0: all at once
    int pauseMs = 0;        // before each slice, and before the headers
    // When false the client gets no Content-Length and learns the end of the body from the closed
    // connection.
    bool sendLength = true;
};

class LoopbackServer {
public:
    using Handler = std::function<HttpReply(const HttpRequestSeen&)>;

    explicit LoopbackServer(Handler h) : handler_(std::move(h)) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // The port stays zero from the initialiser, which asks the kernel for a free one;
        // getsockname then reads back the number that url() needs.
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        listen(fd_, 16);
        // Started last: the socket is already listening, so a client may connect as soon as the
        // constructor returns, and the members that run() uses are all constructed.
        acceptor_ = std::thread([this] { run(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        // The acceptor goes first because it is the thread that appends to workers_; once it has
        // ended the vector can be walked without a lock.
        acceptor_.join();
        for (auto& t : workers_) t.join();
        close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<HttpRequestSeen> seen() {
        std::lock_guard<std::mutex> g(m_);
        return seen_;
    }

    // A port nothing listens on.
    static int deadPort() {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        close(s);
        return ntohs(a.sin_port);
    }

private:
    void run() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms limit brings the loop back to stop_ even when no client ever connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            workers_.emplace_back([this, c] { serve(c); });
        }
    }
    bool sleepMs(int ms) {
        // Sleeps in 5 ms steps so that a long pause ends soon after stop_ is set; 12 ms becomes
        // three steps. Zero returns at once, and false means the server is stopping.
        for (int i = 0; i < ms && !stop_; i += 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !stop_;
    }
    void serve(int c) {
        std::string in;
        char buf[4096];
        size_t headEnd;
        while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
            ssize_t r = recv(c, buf, sizeof buf, 0);
            // A client that leaves before its headers are complete is neither recorded nor
            // answered.
            if (r <= 0) return (void)close(c);
            in.append(buf, size_t(r));
        }
        HttpRequestSeen req;
        std::string head = in.substr(0, headEnd);
        // For "GET /echo?i=21 HTTP/1.1" the blanks are at 3 and 14, so the target is the 10
        // characters from 4, query included and still percent-encoded.
        size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
        req.method = head.substr(0, sp1);
        req.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t length = 0;
        // pos stands on the line break before a header. The blank line was cut off with headEnd,
        // so the last header has no break after it and ends the loop.
        for (size_t pos = head.find("\r\n"); pos != std::string::npos;) {
            size_t next = head.find("\r\n", pos + 2);
            std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
            std::string lower;
            for (char ch : line) lower += char(std::tolower(static_cast<unsigned char>(ch)));
            if (lower.rfind("content-length:", 0) == 0) length = std::stoul(line.substr(15));
            if (lower.rfind("content-type:", 0) == 0) req.contentType = line.substr(14);
            pos = next;
        }
        // The reads above may already have taken in part of the body; the loop below fetches just
        // the remainder.
        req.body = in.substr(headEnd + 4);
        while (req.body.size() < length) {
            ssize_t r = recv(c, buf, sizeof buf, 0);
            if (r <= 0) break;
            req.body.append(buf, size_t(r));
        }
        {
            std::lock_guard<std::mutex> g(m_);
            // Recorded before the handler and any pause, so seen() also shows a request whose
            // reply is still held back.
            seen_.push_back(req);
        }
        HttpReply rep = handler_(req);
        if (!sleepMs(rep.pauseMs)) return (void)close(c);
        std::string out = "HTTP/1.1 " + std::to_string(rep.status) + " X\r\nContent-Type: " + rep.contentType +
                          "\r\nConnection: close\r\n";
        if (rep.sendLength) out += "Content-Length: " + std::to_string(rep.body.size()) + "\r\n";
        out += "\r\n";
        sendAll(c, out);
        // With an empty body the step is zero too, but then the loop below does not run at all.
        size_t slice = rep.sliceBytes ? rep.sliceBytes : rep.body.size();
        for (size_t off = 0; off < rep.body.size(); off += slice) {
            // The first slice follows the headers directly; pauses come between slices, so five
            // slices have four.
            if (off > 0 && !sleepMs(rep.pauseMs)) break;
            sendAll(c, rep.body.substr(off, slice));
        }
        shutdown(c, SHUT_WR);
        close(c);
    }
    static void sendAll(int c, const std::string& s) {
        size_t off = 0;
        while (off < s.size()) {
            // MSG_NOSIGNAL turns a write to a client that has hung up into an error return;
            // otherwise SIGPIPE could end the whole test process.
            ssize_t w = send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (w <= 0) return;
            off += size_t(w);
        }
    }

    Handler handler_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    std::mutex m_;
    std::vector<HttpRequestSeen> seen_;
};
