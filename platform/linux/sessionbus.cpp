// The session's D-Bus bus: whether the session has one, and keeping D-Bus
// from starting one of its own when it has none. Without a bus, libdbus
// (which SDL calls on X11) runs dbus-launch, whose bus lives on after the
// program has ended, one more at every run.
#include "windowmodel.h"
#include "linuxedges.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace layer {

bool SessionBusThere() {
  const char* named = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (named && named[0]) return true;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (!runtime || !runtime[0]) return false;
  struct stat st;
  std::string socket = std::string(runtime) + "/bus";
  return stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

void KeepDbusFromStartingABus() {
  // An address that no transport takes: libdbus then fails to connect
  // instead of launching a bus.
  if (!SessionBusThere()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace layer
