// Which display the program can open a window on.
#include "DisplayPlatform.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QLibraryInfo>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace tolvane {

namespace {

constexpr int kRemoteTimeoutMs = 2000;
constexpr int kXPortBase = 6000;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Connects a local stream socket to path; abstract: in Linux's abstract namespace (a name that
// starts with a zero byte and has no terminating one).
bool LocalSocketAnswers(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t start = abstract ? 1 : 0;
  if (start + path.size() + 1 > sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + start, path.data(), path.size());
  const std::size_t used = start + path.size() + (abstract ? 0 : 1);
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + used);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  close(fd);
  return connected;
}

// Connects to host's TCP port, giving up after the timeout.
bool TcpAnswers(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* addresses = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) {
    return false;
  }
  bool connected = false;
  for (addrinfo* a = addresses; a != nullptr && !connected; a = a->ai_next) {
    const int fd =
        socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      connected = true;
    } else if (errno == EINPROGRESS) {
      pollfd waiting{fd, POLLOUT, 0};
      int error = 0;
      socklen_t size = sizeof error;
      connected = poll(&waiting, 1, kRemoteTimeoutMs) == 1 &&
                  getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    close(fd);
  }
  freeaddrinfo(addresses);
  return connected;
}

bool WaylandPluginInstalled() {
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms"));
  return !platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
}

}  // namespace

bool XDisplayAnswers(const std::string& display) {
  // [host]:number[.screen]; "unix" or no host means this machine's local socket.
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos || colon + 1 >= display.size()) return false;
  std::string host = display.substr(0, colon);
  if (!host.empty() && host.back() == ':') return false;  // DECnet: not spoken here
  const std::string rest = display.substr(colon + 1);
  char* end = nullptr;
  const long number = std::strtol(rest.c_str(), &end, 10);
  if (end == rest.c_str() || (*end != '\0' && *end != '.') || number < 0 ||
      number > 65535 - kXPortBase) {
    return false;
  }
  if (host.empty() || host == "unix") {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    return LocalSocketAnswers(path, true) || LocalSocketAnswers(path, false);
  }
  return TcpAnswers(host, kXPortBase + static_cast<int>(number));
}

bool WaylandDisplayAnswers(const std::string& display, const std::string& runtimeDir) {
  if (display.empty()) return false;
  if (display.front() == '/') return LocalSocketAnswers(display, false);
  if (runtimeDir.empty()) return false;
  return LocalSocketAnswers(runtimeDir + "/" + display, false);
}

std::string DisplayPlatform() {
  const std::string forced = Environment("QT_QPA_PLATFORM");
  if (!forced.empty()) return forced;
  const std::string wayland = Environment("WAYLAND_DISPLAY");
  if (!wayland.empty() && WaylandDisplayAnswers(wayland, Environment("XDG_RUNTIME_DIR")) &&
      WaylandPluginInstalled()) {
    return "wayland";
  }
  const std::string x = Environment("DISPLAY");
  if (!x.empty() && XDisplayAnswers(x)) return "xcb";
  return "";
}

}  // namespace tolvane
