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

constexpr int kAnswerTimeoutMs = 2000;
constexpr int kXPortBase = 6000;
constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";

// An X connection's setup request: little-endian, protocol 11.0, no authorisation. Any reply
// (success, failure or a demand for authorisation) shows that a server is there.
const std::string kXSetupRequest("l\0\x0b\0\0\0\0\0\0\0\0\0", 12);
// The Wayland request wl_display.sync (object 1, opcode 0, 12 bytes) with new object 2: the
// compositor replies with the callback's "done".
const std::string kWaylandSyncRequest("\x01\0\0\0\0\0\x0c\0\x02\0\0\0", 12);

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A socket closed when the holder goes.
class TSocket {
 public:
  explicit TSocket(int fd) : FFd(fd) {}
  ~TSocket() {
    if (FFd >= 0) close(FFd);
  }
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;
  int Get() const { return FFd; }

 private:
  int FFd;
};

// Sends request over the connected socket fd and waits for the first byte of a reply.
TDisplayAnswer AnswerTo(int fd, const std::string& request) {
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size())) {
    return TDisplayAnswer::Unreached;
  }
  pollfd waiting{fd, POLLIN, 0};
  if (poll(&waiting, 1, kAnswerTimeoutMs) != 1) return TDisplayAnswer::Silent;
  char byte;
  return recv(fd, &byte, 1, 0) == 1 ? TDisplayAnswer::Answers : TDisplayAnswer::Silent;
}

// Connects a local stream socket to path and sends request; abstract: in Linux's abstract
// namespace (a name that starts with a zero byte and has no terminating one).
TDisplayAnswer LocalSocketAnswer(const std::string& path, bool abstract,
                                 const std::string& request) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t start = abstract ? 1 : 0;
  if (start + path.size() + 1 > sizeof address.sun_path) return TDisplayAnswer::Unreached;
  std::memcpy(address.sun_path + start, path.data(), path.size());
  const std::size_t used = start + path.size() + (abstract ? 0 : 1);
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + used);
  const TSocket fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.Get() < 0 || connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    return TDisplayAnswer::Unreached;
  }
  return AnswerTo(fd.Get(), request);
}

// Connects to host's TCP port, giving up after the timeout, and sends request.
TDisplayAnswer TcpAnswer(const std::string& host, int port, const std::string& request) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* addresses = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) {
    return TDisplayAnswer::Unreached;
  }
  TDisplayAnswer answer = TDisplayAnswer::Unreached;
  for (addrinfo* a = addresses; a != nullptr && answer == TDisplayAnswer::Unreached;
       a = a->ai_next) {
    const TSocket fd(
        socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol));
    if (fd.Get() < 0) continue;
    bool connected = connect(fd.Get(), a->ai_addr, a->ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
      pollfd waiting{fd.Get(), POLLOUT, 0};
      int error = 0;
      socklen_t size = sizeof error;
      connected = poll(&waiting, 1, kAnswerTimeoutMs) == 1 &&
                  getsockopt(fd.Get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    if (connected) answer = AnswerTo(fd.Get(), request);
  }
  freeaddrinfo(addresses);
  return answer;
}

// Whether Qt has a platform plugin for name ("xcb" is libqxcb.so, "wayland"
// libqwayland-generic.so).
bool PlatformPluginInstalled(const std::string& name) {
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms"));
  const QString base = QStringLiteral("libq") + QString::fromStdString(name);
  return !name.empty() && (platforms.exists(base + QStringLiteral(".so")) ||
                           platforms.exists(base + QStringLiteral("-generic.so")));
}

bool IsWaylandPlatform(const std::string& name) {
  return name.rfind("wayland", 0) == 0;
}

TDisplayAnswer WaylandAnswer() {
  const std::string display = Environment("WAYLAND_DISPLAY");
  return WaylandDisplayAnswer(display.empty() ? "wayland-0" : display,
                              Environment("XDG_RUNTIME_DIR"));
}

// Whether the display the platform name needs answers; platforms that need none (offscreen,
// minimal, vnc, a frame buffer) are taken as they are.
TDisplayAnswer PlatformDisplayAnswer(const std::string& name) {
  if (name == "xcb") return XDisplayAnswer(Environment("DISPLAY"));
  if (IsWaylandPlatform(name)) return WaylandAnswer();
  return TDisplayAnswer::Answers;
}

// The first usable entry of the QT_QPA_PLATFORM list, or why there is none.
TDisplayChoice ChosenPlatform(const std::string& list) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    const std::string name = entry.substr(0, entry.find(':'));
    if (PlatformPluginInstalled(name) && PlatformDisplayAnswer(name) == TDisplayAnswer::Answers) {
      return {entry, ""};
    }
    start = end + 1;
  }
  return {"", std::string(kPlatformVariable) + "=\"" + list +
                  "\" names no platform whose window can be opened here"};
}

std::string SilentDisplayProblem(const char* variable, const std::string& value) {
  return std::string(variable) + "=\"" + value + "\" names a display that does not answer";
}

}  // namespace

TDisplayAnswer XDisplayAnswer(const std::string& display) {
  // [host]:number[.screen]; "unix" or no host means this machine's local socket.
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos || colon + 1 >= display.size()) return TDisplayAnswer::Unreached;
  std::string host = display.substr(0, colon);
  if (!host.empty() && host.back() == ':') return TDisplayAnswer::Unreached;  // DECnet
  const std::string rest = display.substr(colon + 1);
  char* end = nullptr;
  const long number = std::strtol(rest.c_str(), &end, 10);
  if (end == rest.c_str() || (*end != '\0' && *end != '.') || number < 0 ||
      number > 65535 - kXPortBase) {
    return TDisplayAnswer::Unreached;
  }
  if (host.empty() || host == "unix") {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    const TDisplayAnswer abstract = LocalSocketAnswer(path, true, kXSetupRequest);
    if (abstract != TDisplayAnswer::Unreached) return abstract;
    return LocalSocketAnswer(path, false, kXSetupRequest);
  }
  return TcpAnswer(host, kXPortBase + static_cast<int>(number), kXSetupRequest);
}

TDisplayAnswer WaylandDisplayAnswer(const std::string& display, const std::string& runtimeDir) {
  if (display.empty()) return TDisplayAnswer::Unreached;
  if (display.front() == '/') return LocalSocketAnswer(display, false, kWaylandSyncRequest);
  if (runtimeDir.empty()) return TDisplayAnswer::Unreached;
  return LocalSocketAnswer(runtimeDir + "/" + display, false, kWaylandSyncRequest);
}

TDisplayChoice DisplayPlatform() {
  const std::string forced = Environment(kPlatformVariable);
  if (!forced.empty()) return ChosenPlatform(forced);
  const std::string wayland = Environment("WAYLAND_DISPLAY");
  if (!wayland.empty() && PlatformPluginInstalled("wayland")) {
    const TDisplayAnswer answer = WaylandDisplayAnswer(wayland, Environment("XDG_RUNTIME_DIR"));
    if (answer == TDisplayAnswer::Answers) return {"wayland", ""};
    if (answer == TDisplayAnswer::Silent) {
      return {"", SilentDisplayProblem("WAYLAND_DISPLAY", wayland)};
    }
  }
  const std::string x = Environment("DISPLAY");
  if (x.empty()) return {};
  const TDisplayAnswer answer = XDisplayAnswer(x);
  if (answer == TDisplayAnswer::Answers) return {"xcb", ""};
  if (answer == TDisplayAnswer::Silent) return {"", SilentDisplayProblem("DISPLAY", x)};
  return {};
}

}  // namespace tolvane
