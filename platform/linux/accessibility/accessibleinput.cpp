// Actions from outside (a screen reader pressing a button, selecting a
// row) as clicks: queued while the bus's messages are handled, then made
// through the same path as the pointer's, so that a disabled or hidden
// control takes them as it takes a person's click (not at all), and the
// program's code runs only from its own message loop.
#include "accessible.h"
#include "program.h"

#include <algorithm>
#include <vector>

namespace layer::accessible {
namespace {

struct Click {
  HWND target;
  int row;  // -1: the control's centre
};

std::vector<Click>& Queued() {
  static std::vector<Click> clicks;
  return clicks;
}

// A left press and release at a point of a control's client area.
void ClickAt(Window& w, int x, int y) {
  Window& top = TopOf(w);
  POINT o = ClientOriginOnSurface(w);
  MouseButton(top, o.x + x, o.y + y, true, 1);
  MouseButton(top, o.x + x, o.y + y, false, 1);
}

bool OutOfView(const Window& list, int row) {
  return row < list.list.top || row >= list.list.top + PageRows(list);
}

bool NeedsScroll(const Click& click) {
  Window* w = Find(click.target);
  return w && click.row >= 0 && OutOfView(*w, click.row);
}

void Make(const Click& click) {
  Window* w = Find(click.target);
  if (!w) return;
  RECT client = ClientRectOf(*w);
  if (click.row < 0) {
    ClickAt(*w, client.right / 2, client.bottom / 2);
    return;
  }
  if (click.row >= static_cast<int>(w->list.rows.size())) return;
  // A row out of view is scrolled to first, as the learner would with the wheel.
  if (OutOfView(*w, click.row))
    SendMessageA(w->handle, LB_SETTOPINDEX, static_cast<WPARAM>(click.row), 0);
  int y = (click.row - w->list.top) * kListRowHeight + kListRowHeight / 2;
  ClickAt(*w, client.right / 2, y);
}

}  // namespace

void ClickLater(HWND control) { Queued().push_back(Click{control, -1}); }

void ClickRowLater(HWND list, int row) { Queued().push_back(Click{list, row}); }

// A click that must scroll first waits until the input before it has been
// taken: that input was aimed at the rows as they lay.
void MakeQueuedClicks() {
  std::vector<Click>& clicks = Queued();
  size_t made = 0;
  for (; made < clicks.size(); made++) {
    if (NeedsScroll(clicks[made]) && !TheProgram().queue.input.empty()) break;
    Make(clicks[made]);
  }
  clicks.erase(clicks.begin(), clicks.begin() + static_cast<long>(made));
}

}  // namespace layer::accessible
