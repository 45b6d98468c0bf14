// The message queue: posted messages, the quit flag and mouse and key input,
// GetMessageA with WM_PAINT made when nothing else is waiting, dispatching
// and sending, and the wait for input (real display events or the test
// driver's idle hook).
#include "platform.h"
#include "program.h"
#include "warn.h"

#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>

namespace layer {
namespace {

Queue& TheQueue() { return TheProgram().queue; }

// The test driver's idle hook may return this often in a row without input.
constexpr int kIdleLimit = 1000;

IdleHook& TheIdleHook() { return TheProgram().idle; }

// True if a hook is set, after running it once.
bool RunIdleHook() {
  if (!TheIdleHook().call) return false;
  // A copy, so that a hook that replaces itself keeps running to its end.
  std::function<void()> hook = TheIdleHook().call;
  hook();
  return true;
}

void NoteIdleHookProgress(bool producedInput) {
  IdleHook& h = TheIdleHook();
  if (producedInput) {
    h.idleInARow = 0;
    return;
  }
  if (++h.idleInARow < kIdleLimit) return;
  Warn("testdriver: the idle hook returned %d times in a row without any input while the "
       "program waits for input; aborting instead of hanging",
       kIdleLimit);
  abort();
}

DWORD Now() {
  using namespace std::chrono;
  return static_cast<DWORD>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
  if (filter && !IsWithin(m.hwnd, filter)) return false;
  return (first == 0 && last == 0) || (m.message >= first && m.message <= last);
}

bool TakeFrom(std::deque<MSG>& queue, MSG* msg, HWND filter, UINT first, UINT last) {
  bool input = &queue == &TheQueue().input;
  for (auto it = queue.begin(); it != queue.end();) {
    MSG m = *it;
    if (input && !m.hwnd && (m.message == WM_KEYDOWN || m.message == WM_KEYUP) && !AddressKey(&m)) {
      it = queue.erase(it);  // a key no window can take
      continue;
    }
    if (!Matches(m, filter, first, last)) {
      ++it;
      continue;
    }
    *msg = m;
    queue.erase(it);
    return true;
  }
  return false;
}

bool TakePaint(MSG* msg, HWND filter, UINT first, UINT last) {
  Window* w = NextWindowToPaint();
  if (!w) return false;
  MSG paint = {w->handle, WM_PAINT, 0, 0, Now(), {0, 0}};
  if (!Matches(paint, filter, first, last)) return false;
  *msg = paint;
  return true;
}

bool HasWork() {
  const Queue& q = TheQueue();
  return !q.posted.empty() || q.quit || !q.input.empty() || NextWindowToPaint() != nullptr;
}

void Drop(std::deque<MSG>& queue, HWND hwnd) {
  for (auto it = queue.begin(); it != queue.end();)
    it = it->hwnd == hwnd ? queue.erase(it) : it + 1;
}

}  // namespace

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TheQueue().posted.push_back(MSG{hwnd, message, wParam, lParam, Now(), {0, 0}});
}

void PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TheQueue().input.push_back(MSG{hwnd, message, wParam, lParam, Now(), {0, 0}});
}

void DropMessagesFor(HWND hwnd) {
  Drop(TheQueue().posted, hwnd);
  Drop(TheQueue().input, hwnd);
}

bool NextMessage(MSG* msg, HWND filter, UINT first, UINT last) {
  Queue& q = TheQueue();
  for (;;) {
    PumpDisplayEvents();
    if (TakeFrom(q.posted, msg, filter, first, last)) return true;
    if (q.quit) {
      q.quit = false;
      *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, Now(), {0, 0}};
      return false;
    }
    if (TakeFrom(q.input, msg, filter, first, last)) {
      NoteKeyTaken(*msg);
      return true;
    }
    if (TakePaint(msg, filter, first, last)) return true;
    PresentChangedSurfaces();
    if (RunIdleHook()) {
      bool input = PumpDisplayEvents();
      NoteIdleHookProgress(input || HasWork());
    } else {
      WaitForDisplayEvent();
    }
  }
}

void SetIdleHook(std::function<void()> hook) {
  TheIdleHook().call = std::move(hook);
  TheIdleHook().idleInARow = 0;
}

}  // namespace layer

using namespace layer;

BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg || (hwnd && !Find(hwnd))) return -1;
  return NextMessage(msg, hwnd, filterMin, filterMax) ? TRUE : FALSE;
}

// A key that makes a character posts it, WM_SYSCHAR when Alt is down; the
// character follows its key message at once, ahead of other input.
BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  int c = CharacterOf(static_cast<int>(msg->wParam));
  if (c == 0) return FALSE;
  Post(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(c),
       msg->lParam);
  return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  Window* w = Find(msg->hwnd);
  if (!w) return 0;  // a thread message, or one for a window that is gone
  int paintsBefore = w->beginPaints;
  LRESULT result = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A procedure that handles WM_PAINT without BeginPaint would be asked
  // again at once for ever; the layer takes the paint as done instead.
  if (msg->message == WM_PAINT)
    if (Window* again = Find(msg->hwnd))
      if (again->beginPaints == paintsBefore) again->update = RECT{}, again->erase = false;
  return result;
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  return w->proc(hwnd, msg, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode) {
  TheQueue().quit = true;
  TheQueue().quitCode = exitCode;
}
