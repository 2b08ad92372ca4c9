/*
 * Hosts a root container in a real child window and turns what its controls send into texts and
 * rectangles that a test can compare. Both windows share WindowProcedure, which finds the host
 * through the window's user data and passes notifications to Record. That files each one as a
 * redraw or a notice and then runs on_notify. Build comes first, as painting and mouse messages
 * work on the controls it loads, and it empties both records.
 */
#include "tests/tgwin/support/control_host.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "tgwin/core/markup.h"
#include "tgwin/window/messages.h"

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace,
// where RECT is declared.
void PrintTo(const RECT& rect, std::ostream* out) {
  *out << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}

void PrintTo(const SIZE& size, std::ostream* out) { *out << size.cx << 'x' << size.cy; }

namespace test {
namespace {

constexpr wchar_t kWindowClass[] = L"ControlHost";

// Reads a record by its bare layout, as a receiver without our headers would.
std::string Describe(const NMHDR& header) {
  struct Numbers {
    NMHDR header;
    int numbers[5];
  };
  // In a 64-bit build NMHDR takes 24 bytes with its tail padding, so id lies at 24, name at 32
  // after a gap, and event at 40. The fields need this order and these types to land on the
  // sender's values.
  struct Named {
    NMHDR header;
    int id;
    const char* name;
    int event;
  };
  const int* numbers = reinterpret_cast<const Numbers&>(header).numbers;
  const auto& named = reinterpret_cast<const Named&>(header);
  const UINT code = header.code;
  // The count depends on the code because reading more numbers than a record holds would run past
  // its end.
  const int count = code == 2 ? 5 : code == 5 || (code >= 10 && code <= 12) ? 4 : 1;

  std::ostringstream text;
  text << code << ':';
  for (int i = 0; i < count; ++i) text << ' ' << numbers[i];
  // The name is followed as a pointer to text, so it is read just for the codes whose record is
  // taken to have one. For a click, the sender's id decides.
  const bool is_named_click = code == 1 && header.idFrom == ControlHost::kDialogId;
  if (is_named_click || code == 6 || code == 8) text << ' ' << named.name;
  if (code == 6) text << ' ' << named.event;
  return text.str();
}

// UnionRect ignores empty rectangles, so the zero start does not pull the result towards the
// origin. A single hit at (4, 2) gives {4, 2, 5, 3}, and no hit leaves all zeros.
RECT BoundsOf(const CTgBitmap& bitmap, const std::function<bool(COLORREF)>& counts) {
  RECT bounds{};
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const uint32_t pixel = bitmap.GetPixel(x, y);
      const RECT cell = TgRectAt(x, y, 1, 1);
      // RGB keeps the low byte of each argument, so the shifts need no mask, and the alpha of
      // 0xAARRGGBB drops out.
      if (counts(RGB(pixel >> 16, pixel >> 8, pixel))) UnionRect(&bounds, &bounds, &cell);
    }
  }
  return bounds;
}

}  // namespace

void AddStyles(std::string_view elements) {
  const std::string texts[] = {"<style>" + std::string{elements} + "</style>"};
  TgStyle::AddStyles(texts);
}

void LoadMarkup(CTgObject& object, const std::string& markup) {
  TiXmlDocument document;
  document.Parse(markup.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (document.Error()) throw std::runtime_error("does not parse: " + markup);
  object.Load(document.RootElement());
}

ControlHost::ControlHost(SIZE size, ITgControlCreator* creator) : size_(size) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = WindowProcedure;
  window_class.lpszClassName = kWindowClass;
  // From the second host on this fails because the class exists already. The result is ignored, as
  // the first registration serves all hosts.
  RegisterClassW(&window_class);
  // The frame lacks WS_VISIBLE, so its child does not appear on the screen either, despite its own
  // flag.
  frame_.reset(CreateWindowW(kWindowClass, L"", WS_POPUP, 0, 0, size.cx, size.cy, nullptr, nullptr,
                             nullptr, nullptr));
  window_ = CreateWindowW(kWindowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, size.cx, size.cy,
                          frame_.get(), reinterpret_cast<HMENU>(kDialogId), nullptr, nullptr);
  for (const HWND window : {frame_.get(), window_}) {
    // Messages sent during creation arrive before this and find no host, so they get the default
    // handling.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  root_->set_creator(creator);
  root_->SetHostHwnd(window_);
}

ControlHost::~ControlHost() {
  // The handlers may refer to locals of the test that are already gone, so they are dropped before
  // Destroy can send anything.
  on_notify = nullptr;
  on_private_message = nullptr;
  root_->Destroy();
}

void ControlHost::Build(std::string_view elements) {
  LoadMarkup(*root_, "<dlg pos='0,0,-0,-0'>" + std::string{elements} + "</dlg>");
  root_->Place({0, 0}, size_);
  notices_.clear();
  redraws_.clear();
}

Canvas ControlHost::Paint(HRGN clip) {
  Canvas canvas{size_.cx, size_.cy};
  SetBkMode(canvas.dc(), TRANSPARENT);
  // A null region removes the clipping, which opens the whole canvas to drawing.
  SelectClipRgn(canvas.dc(), clip);
  root_->Paint(canvas.dc(), clip);
  return canvas;
}

LRESULT ControlHost::SendMouse(UINT message, POINT point, WPARAM wparam) {
  const TgWindowPtr control = CTgWindow::FromHandle(root_->HitTest(point, false));
  // A point that hits no control answers 0 and sends nothing, so 0 alone does not prove that a
  // control was reached.
  return control ? control->SendMessage(message, wparam, TgPackPoint(point)) : 0;
}

std::vector<std::string> ControlHost::TakeNotices() { return std::exchange(notices_, {}); }

std::vector<RECT> ControlHost::TakeRedraws() { return std::exchange(redraws_, {}); }

LRESULT ControlHost::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* host = reinterpret_cast<ControlHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (host && message == WM_NOTIFY) {
    host->Record(window, wparam, *reinterpret_cast<NMHDR*>(lparam));
    return 0;
  }
  if (host && message >= WM_APP && host->on_private_message) {
    return host->on_private_message(message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void ControlHost::Record(HWND receiver, WPARAM sender_id, NMHDR& header) {
  // WM_NOTIFY carries the sender's id twice, in wparam and in the header, and the two must agree.
  EXPECT_EQ(sender_id, header.idFrom);
  if (header.code == 1000) {
    redraws_.push_back(NoticeOf<TgRedrawNotice>(header).rect);
  } else {
    notices_.push_back(Describe(header));
  }
  // A copy, so that the handler may replace itself.
  if (const auto handler = on_notify) handler(header, receiver);
}

CTgWindow& ControlHost::FindControl(int id) {
  const TgWindowPtr control = root_->FindChildById(id);
  if (!control) throw std::runtime_error("no control has the id " + std::to_string(id));
  return *control;
}

// Alpha is not looked at, so opaque black counts as no ink.
RECT BoundsOfInk(const CTgBitmap& bitmap) {
  return BoundsOf(bitmap, [](COLORREF color) { return color != 0; });
}

RECT BoundsOfColor(const CTgBitmap& bitmap, COLORREF color) {
  return BoundsOf(bitmap, [color](COLORREF other) { return other == color; });
}

}  // namespace test
