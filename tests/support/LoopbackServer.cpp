/*
 * Gives HTTP clients real loopback endpoints to meet: one that answers, one that talks nonsense
 * and a port that refuses. Both servers work on threads of their own, so tests read their progress
 * through atomic counters or, for the recorded requests, under the mutex that also guards the
 * hold.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include <httplib.h>

namespace Velmora::Testing {

namespace {

// Port 0 lets the system choose a free port, which getsockname then reads back. The caller owns
// the returned descriptor.
int BoundSocket(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot bind a loopback socket");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>()) {
    // One request a connection, so stopping never waits for an idle keep-alive connection.
    _server->set_keep_alive_max_count(1);
    _server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // Counted before the wait, while the request is recorded after it: a held request raises
        // Arrived but is not yet in Requests.
        ++_arrived;
        std::unique_lock lock(_mutex);
        _released.wait(lock, [this] { return !_holding; });
        Received received{request.path, {}, {}};
        for (const auto& [key, value] : request.params) {
            received.params.emplace(key, value);
        }
        const auto query = request.target.find('?');
        // The query as sent, before decoding: "/a?x=%20" gives "x=%20".
        received.rawQuery = query == std::string::npos ? "" : request.target.substr(query + 1);
        _requests.push_back(std::move(received));
        if (request.path.rfind("/status/", 0) == 0) {
            // "/status/" has 8 characters, so "/status/503" leaves "503".
            response.status = std::stoi(request.path.substr(8));
        }
        response.set_content("ok", "text/plain");
    });
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("the loopback server cannot bind");
    }
    // Bound means listening: connections wait in the backlog until the thread accepts them.
    _thread = std::thread([this] { _server->listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    // A handler still held would never return, and the join below would wait for it for ever.
    Release();
    _server->stop();
    _thread.join();
}

void LoopbackServer::Hold() {
    std::lock_guard lock(_mutex);
    _holding = true;
}

void LoopbackServer::Release() {
    {
        std::lock_guard lock(_mutex);
        _holding = false;
    }
    _released.notify_all();
}

std::vector<LoopbackServer::Received> LoopbackServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

GarbageServer::GarbageServer() : _socket(BoundSocket(_port)) {
    listen(_socket, 8);
    _thread = std::thread([this] {
        while (!_stop) {
            pollfd waiting{_socket, POLLIN, 0};
            // Waits at most 20 ms at a time, so that the loop notices _stop without a connection.
            if (poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int client = accept(_socket, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            // Reads the request before answering, since closing a socket with unread data can
            // reset the connection and lose the answer.
            char buffer[1024];
            (void)recv(client, buffer, sizeof buffer, 0);
            const char garbage[] = "\x01\x02 this is not HTTP \xff\xfe\r\n\r\n";
            (void)send(client, garbage, sizeof garbage - 1, MSG_NOSIGNAL);
            close(client);
            ++_answered;
        }
    });
}

GarbageServer::~GarbageServer() {
    _stop = true;
    // Joined before the socket closes, so the thread never polls a closed descriptor.
    _thread.join();
    close(_socket);
}

int RefusingPort() {
    int port = 0;
    close(BoundSocket(port));  // bound, never listened to, closed: connections are refused
    return port;
}

}  // namespace Velmora::Testing
