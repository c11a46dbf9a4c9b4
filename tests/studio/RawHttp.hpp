/*
 * Sends a request over a plain TCP socket and splits the answer for the tests. RawRequest makes
 * the whole trip: it opens a RawConnection, sends, reads until the server closes, and passes the
 * text to ParseAnswer. A test that must stall halfway uses RawConnection itself.
 */
#pragma once

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace test_support {

// HTTP/1.1 by hand over a socket, for what a library client would not do:
// come from another loopback address (127.0.0.2), or send half a request.
class RawConnection {
  public:
    RawConnection(int port, const char* from = "127.0.0.1") {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The source port stays 0, so the system picks a free one and only the address is fixed.
        // This must happen before connect.
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&source), sizeof(source));
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) == 0;
        // Applies to each recv, so a server that never closes cannot hang a test for good.
        timeval timeout{10, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection() { ::close(m_fd); }

    bool connected() const { return m_connected; }
    // True only if one call took the whole text. MSG_NOSIGNAL turns a closed connection into an
    // error, where SIGPIPE would end the test program.
    bool Send(const std::string& text) {
        return ::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // Everything until the server closes the connection (or 10 s pass).
    std::string ReadAll() {
        std::string text;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::recv(m_fd, buffer, sizeof(buffer), 0)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

  private:
    int m_fd = -1;
    bool m_connected = false;
};

// A status of 0 means that no usable answer came.
struct RawAnswer {
    int status = 0;
    std::string head;
    std::string body;
    std::optional<int> retryAfter;
};

inline RawAnswer ParseAnswer(const std::string& text) {
    RawAnswer answer;
    const auto end = text.find("\r\n\r\n");
    answer.head = text.substr(0, end);
    answer.body = end == std::string::npos ? "" : text.substr(end + 4);
    // In "HTTP/1.1 204" the status takes positions 9 to 11.
    if (text.size() > 12) {
        answer.status = std::stoi(text.substr(9, 3));
    }
    const auto retry = answer.head.find("Retry-After: ");
    if (retry != std::string::npos) {
        // "Retry-After: " has 13 characters, and stoi stops at the line end.
        answer.retryAfter = std::stoi(answer.head.substr(retry + 13));
    }
    return answer;
}

inline RawAnswer RawRequest(int port, const std::string& method, const std::string& path,
                            const std::string& body,
                            const std::string& headers = "Content-Type: application/x-ndjson\r\n",
                            const char* from = "127.0.0.1") {
    RawConnection connection(port, from);
    // "Connection: close" lets ReadAll end with the answer and not at its timeout.
    connection.Send(method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                    "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    return ParseAnswer(connection.ReadAll());
}

} // namespace test_support
