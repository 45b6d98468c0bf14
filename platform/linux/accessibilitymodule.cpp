// Loading the screen readers' module (accessibility/, built as
// vantorel-accessibility.so) only when the session has a bus, and only the
// first time the program waits, after its first frame: ATK, its bridge and
// GObject come with it, so that a session without a bus never pays for them
// and one with a bus does not see the first frame later for them. The module resolves the layer's calls against this program,
// which exports them for it. It is looked for where the install puts it
// (VANTOREL_ACCESSIBILITY_MODULE, relative to the program's folder), then
// beside the program, as the build tree keeps it.
#include "layer/accessibility.h"
#include "linuxedges.h"
#include "waitsources.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace layer {
namespace {

constexpr char kModuleName[] = "vantorel-accessibility.so";

// Where D-Bus would find the accessibility bus without starting a bus: named
// in the environment, or reached through the session's bus.
bool AccessibilityBusThere() {
  const char* named = getenv("AT_SPI_BUS_ADDRESS");
  return (named && named[0]) || SessionBusThere();
}

std::string ProgramFolder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  std::string program(path, static_cast<size_t>(n));
  return program.substr(0, program.rfind('/') + 1);
}

void* LoadModule() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return nullptr;
  for (const std::string& path :
       {folder + VANTOREL_ACCESSIBILITY_MODULE, folder + kModuleName}) {
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
  }
  return nullptr;
}

// Stands in the wait for the module's own source, which it loads the first
// time the program waits.
class ModuleSource : public WaitSource {
 public:
  void Waiting() override {
    if (!loaded_) {
      loaded_ = true;
      if (void* module = LoadModule()) {
        using Start = WaitSource* (*)();
        if (auto start = reinterpret_cast<Start>(dlsym(module, "vantorel_accessibility_start")))
          module_ = start();
      }
    }
    if (module_) module_->Waiting();
  }
  void Prepare(std::vector<pollfd>* fds, int* timeoutMs) override {
    if (module_) module_->Prepare(fds, timeoutMs);
  }
  void Dispatch(const pollfd* fds, size_t count) override {
    if (module_) module_->Dispatch(fds, count);
  }

 private:
  bool loaded_ = false;
  WaitSource* module_ = nullptr;
};

}  // namespace

void StartAccessibility() {
  static bool started = false;
  if (started) return;
  started = true;
  // NO_AT_BRIDGE=1 turns the bridge off, as it does for GTK programs.
  const char* off = getenv("NO_AT_BRIDGE");
  if ((off && strcmp(off, "1") == 0) || !AccessibilityBusThere()) return;
  static ModuleSource source;
  AddWaitSource(&source);
}

}  // namespace layer
