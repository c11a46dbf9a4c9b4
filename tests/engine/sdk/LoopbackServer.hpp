#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// An HTTP server on 127.0.0.1 at a free port, for the remote-config and
// analytics tests. Every GET and POST goes to the current answer; the bodies
// of the requests are kept. Handlers may hold a request with HoldUntilReleased
// (a slow server); going away releases them.
class LoopbackServer {
  public:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer;
            {
                std::lock_guard lock(m_mutex);
                m_bodies.push_back(request.body);
                answer = m_answer;
            }
            if (answer) {
                answer(request, response);
            } else {
                response.status = 404;
            }
        };
        m_server.Get(".*", dispatch);
        m_server.Post(".*", dispatch);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_releasedChanged.notify_all();
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int port() const { return m_port; }

    void SetAnswer(Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }
    // Answers every request with this status and body.
    void SetReply(int status, std::string body, std::string contentType = "application/json") {
        SetAnswer([status, body = std::move(body), contentType = std::move(contentType)](
                      const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, contentType.c_str());
        });
    }

    std::vector<std::string> bodies() const {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }
    std::size_t requestCount() const {
        std::lock_guard lock(m_mutex);
        return m_bodies.size();
    }

    void HoldUntilReleased() {
        std::unique_lock lock(m_mutex);
        m_releasedChanged.wait(lock, [this] { return m_released; });
    }

  private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_releasedChanged;
    bool m_released = false;
    Answer m_answer;
    std::vector<std::string> m_bodies;
};

// A URL where nothing listens: the port of a server that has just gone.
inline std::string UrlOfClosedPort() {
    int port = 0;
    {
        LoopbackServer gone;
        port = gone.port();
    }
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

} // namespace test_support
