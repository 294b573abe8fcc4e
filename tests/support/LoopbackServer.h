#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace Velmora::Testing {

// A real HTTP server on 127.0.0.1 at a free port, running on its own thread for the life of the
// object. It records every request it gets (path and decoded query values) and answers "ok", with
// status N for the path "/status/N"; with Hold() it keeps requests open until Release().
class LoopbackServer {
public:
    struct Received {
        std::string path;
        std::multimap<std::string, std::string> params;
        std::string rawQuery;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void Hold();
    void Release();
    // Requests that reached a handler (a held one counts as soon as it arrives).
    int Arrived() const { return _arrived.load(); }
    std::vector<Received> Requests() const;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<int> _arrived{0};
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _holding = false;
    std::vector<Received> _requests;
};

// A server that answers every connection with bytes that are not HTTP, then hangs up.
class GarbageServer {
public:
    GarbageServer();
    ~GarbageServer();
    GarbageServer(const GarbageServer&) = delete;
    GarbageServer& operator=(const GarbageServer&) = delete;
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Answered() const { return _answered.load(); }

private:
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _answered{0};
    std::thread _thread;
};

// A loopback port with nothing listening on it.
int RefusingPort();

}  // namespace Velmora::Testing
