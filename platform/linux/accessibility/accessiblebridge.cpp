// Joining the desktop's accessibility bus: ATK is told that this program's
// root object is the application (ATK's utility class, which a toolkit
// fills in), ATK's bridge connects to the bus and registers the program
// with the desktop, and GLib's main context, in which the bridge handles
// the bus, is watched by the layer's own wait (waitsources.h) rather than
// run in a loop of its own. The bridge hears ATK's signals through global
// event listeners, which are emission hooks on the signals they name, and
// hands the display's keys to the registry through key snoopers, so that a
// screen reader hears them and takes its own commands while this program
// has the focus.
//
// This is a module of its own, loaded by the program only when the session
// has a bus (accessibilitymodule.cpp in the folder above), so that a program
// without one never loads ATK, its bridge or GObject, and only the first
// time it waits, after its first frame; the bridge then joins the bus.
#include "layer/accessibility.h"

#include "accessible.h"
#include "waitsources.h"
#include "linuxedges.h"

#include <atk-bridge.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>

namespace layer::accessible {
namespace {

// -- ATK's utility class ------------------------------------------------------

// What the bridge gave us to call, by the key we handed back for it (0 is
// ATK's "none"). Kept for the process.
template <typename Entry>
class Registered {
 public:
  guint Add(const Entry& entry) {
    entries_[next_] = entry;
    return next_++;
  }
  // The entry taken out, or false for a key we never gave.
  bool Remove(guint key, Entry* entry) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    *entry = it->second;
    entries_.erase(it);
    return true;
  }
  // A copy: a call may remove its own entry.
  std::map<guint, Entry> All() const { return entries_; }

 private:
  std::map<guint, Entry> entries_;
  guint next_ = 1;
};

struct Hook {
  guint signal;
  gulong hook;
};

Registered<Hook>& Hooks() {
  static Registered<Hook> hooks;
  return hooks;
}

// The signal an event type names: "window:activate" (ATK's window
// interface), or "Toolkit:AtkType:signal" as the bridge writes the others.
guint SignalOf(const char* eventType) {
  gchar** parts = g_strsplit(eventType, ":", 3);
  GType type = 0;
  const char* name = nullptr;
  if (parts[0] && parts[1]) {
    if (strcmp(parts[0], "window") == 0) {
      type = ATK_TYPE_WINDOW;
      name = parts[1];
    } else if (parts[2]) {
      type = g_type_from_name(parts[1]);
      name = parts[2];
    }
  }
  guint signal = 0;
  if (type && name) {
    // A type's signals exist once its class or interface has been made.
    if (G_TYPE_IS_INTERFACE(type)) g_type_default_interface_unref(g_type_default_interface_ref(type));
    else if (G_TYPE_IS_CLASSED(type)) g_type_class_unref(g_type_class_ref(type));
    signal = g_signal_lookup(name, type);
  }
  g_strfreev(parts);
  return signal;
}

guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* eventType) {
  guint signal = eventType ? SignalOf(eventType) : 0;
  if (!signal) return 0;
  return Hooks().Add(Hook{signal, g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr)});
}

void RemoveGlobalEventListener(guint key) {
  Hook hook;
  if (Hooks().Remove(key, &hook)) g_signal_remove_emission_hook(hook.signal, hook.hook);
}

// Key snoopers: the bridge hands each key to the desktop's registry, where
// a screen reader may take it as one of its commands.
struct Snooper {
  AtkKeySnoopFunc func;
  gpointer data;
};

Registered<Snooper>& Snoopers() {
  static Registered<Snooper> snoopers;
  return snoopers;
}

guint AddKeyEventListener(AtkKeySnoopFunc func, gpointer data) {
  return Snoopers().Add(Snooper{func, data});
}

void RemoveKeyEventListener(guint key) {
  Snooper gone;
  Snoopers().Remove(key, &gone);
}

bool OfferKey(const KeyReport& key) {
  AtkKeyEventStruct event = {};
  event.type = key.pressed ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
  event.state = key.state;
  event.keyval = key.keysym;
  gchar text[sizeof key.text];
  memcpy(text, key.text, sizeof text);
  event.string = text;
  event.length = static_cast<gint>(strlen(text));
  event.keycode = static_cast<guint16>(key.keycode);
  event.timestamp = key.time;
  bool taken = false;
  for (const auto& entry : Snoopers().All())
    taken = entry.second.func(&event, entry.second.data) || taken;
  return taken;
}

AtkObject* GetRoot() { return Root(); }
const gchar* ToolkitName() { return "Vantorel"; }
const gchar* ToolkitVersion() { return "1"; }

void FillInAtkUtil() {
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->add_global_event_listener = AddGlobalEventListener;
  util->remove_global_event_listener = RemoveGlobalEventListener;
  util->add_key_event_listener = AddKeyEventListener;
  util->remove_key_event_listener = RemoveKeyEventListener;
  util->get_root = GetRoot;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
}

// -- GLib's main context in the layer's wait -----------------------------------

// Joins the bus the first time the program waits, once its first window is
// on screen, so that the program shows itself no later for it; then tells
// the bus which window is active and what has the focus, as that happened
// before anyone listened.
//
// That announcement waits for the desktop's registry: the bridge registers
// the program only once GLib's main context runs (from a timeout it adds
// when it joins), and a screen reader that listened from before the start
// never hears what the program said before the registry took it in. So the
// program announces once the bus has answered and then been quiet for a
// moment (the bridge's further questions to the registry answered), and at
// the latest after a bound, should the registry never answer.
class MainContextSource : public WaitSource {
 public:
  MainContextSource() : context_(g_main_context_default()) { g_main_context_acquire(context_); }

  void Waiting() override {
    TellTurn();
    if (joined_) return;
    joined_ = true;
    if (atk_bridge_adaptor_init(nullptr, nullptr) == 0) {
      announcing_ = true;
      joinedAt_ = Clock::now();
      return;
    }
    SetWindowListener(nullptr);
    SetKeyListener(nullptr);
  }

  void Prepare(std::vector<pollfd>* fds, int* timeoutMs) override {
    g_main_context_prepare(context_, &priority_);
    gint timeout = -1;
    gint n;
    while ((n = g_main_context_query(context_, priority_, &timeout, polled_.data(),
                                     static_cast<gint>(polled_.size()))) >
           static_cast<gint>(polled_.size()))
      polled_.resize(n);
    polled_.resize(n);
    for (const GPollFD& p : polled_) fds->push_back(pollfd{p.fd, static_cast<short>(p.events), 0});
    if (announcing_) {
      const auto at = answered_ ? lastInput_ + kQuiet : joinedAt_ + kLatest;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at - Clock::now());
      const gint until = ms.count() < 0 ? 0 : static_cast<gint>(ms.count());
      if (timeout < 0 || until < timeout) timeout = until;
    }
    if (timeout >= 0 && (*timeoutMs < 0 || timeout < *timeoutMs)) *timeoutMs = timeout;
  }

  void Dispatch(const pollfd* fds, size_t count) override {
    bool input = false;
    for (size_t i = 0; i < count && i < polled_.size(); i++) {
      polled_[i].revents = static_cast<gushort>(fds[i].revents);
      input = input || fds[i].revents != 0;
    }
    if (g_main_context_check(context_, priority_, polled_.data(), static_cast<gint>(polled_.size())))
      g_main_context_dispatch(context_);
    if (announcing_) AnnounceWhenRegistered(input);
    MakeQueuedClicks();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kQuiet{100};
  static constexpr std::chrono::milliseconds kLatest{2000};

  void AnnounceWhenRegistered(bool input) {
    const Clock::time_point now = Clock::now();
    if (input) {
      answered_ = true;
      lastInput_ = now;
    }
    if ((answered_ && now - lastInput_ >= kQuiet) || now - joinedAt_ >= kLatest) {
      announcing_ = false;
      AnnounceActiveWindow();
    }
  }

  GMainContext* context_;
  bool joined_ = false;
  gint priority_ = 0;
  std::vector<GPollFD> polled_;
  bool announcing_ = false;  // joined, and the start not yet announced
  bool answered_ = false;    // the bus has brought something since joining
  Clock::time_point joinedAt_, lastInput_;
};

}  // namespace
}  // namespace layer::accessible

// The module's one entry (layer/accessibility.h), which the program calls the
// first time it waits, after its first frame, once it has found that the
// session has a bus: the objects catch up with the windows as they are and
// follow them from then on; the source returned, which the program's wait
// then watches, joins the bus at once.
extern "C" __attribute__((visibility("default"))) layer::WaitSource* vantorel_accessibility_start() {
  using namespace layer;
  using namespace layer::accessible;
  static MainContextSource source;
  FillInAtkUtil();
  Root();
  SetWindowListener(Listen);
  SetKeyListener(OfferKey);
  CatchUp();
  return &source;
}
