#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The border of the page engine, lmgui2.dll. Its entry points are plain C functions, found by name
// and called on the thread that owns the page's window.

// The engine carries a Squirrel 3 machine built for UTF-16, whose integers are as wide as a
// pointer. These agree with Squirrel's own header, so that both may be included.
struct SQVM;
using HSQUIRRELVM = SQVM*;
using SQInteger = intptr_t;
using SQUnsignedInteger = uintptr_t;
using SQBool = SQUnsignedInteger;
using SQRESULT = SQInteger;  // Negative on failure.

// A native function. It answers how many values it leaves (0 or 1), or a failure.
using SQFUNCTION = SQInteger (*)(HSQUIRRELVM vm);

enum class SqType : uint32_t {
  kNull = 0x01000001,
  kInteger = 0x05000002,
  kString = 0x08000010,
};

struct SqObjectHandle {
  SqType type = SqType::kNull;
  uintptr_t value = 0;
};
static_assert(offsetof(SqObjectHandle, value) == sizeof(void*));
static_assert(sizeof(SqObjectHandle) == 2 * sizeof(void*));

struct SqStackLevel {
  const wchar_t* function = nullptr;
  const wchar_t* source = nullptr;
  SQInteger line = 0;
};
static_assert(sizeof(void*) != 4 ||
              (offsetof(SqStackLevel, line) == 8 && sizeof(SqStackLevel) == 12));

// The parameter count with which sq_setparamscheck goes by the type mask alone.
inline constexpr SQInteger kSqMatchTypeMask = -99999;

struct LmGui;
struct LmPage;

struct LmWindowRecord {
  uint32_t style = 0;
  uint32_t ex_style = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  HWND parent = nullptr;
  void* reserved[2] = {};
  uint16_t flag = 0;
  uint16_t padding = 0;
};
static_assert(offsetof(LmWindowRecord, parent) == 24);
static_assert(sizeof(void*) != 4 ||
              (offsetof(LmWindowRecord, flag) == 36 && sizeof(LmWindowRecord) == 40));

// Takes the bytes of one resource.
class ILmResourceSink {
 public:
  // The bytes are copied during the call.
  virtual void Write(const void* bytes, uint32_t size) = 0;

 protected:
  ~ILmResourceSink() = default;
};

inline constexpr int kLmServed = 0;
inline constexpr int kLmNotServed = -1;

// `host` is the context given when the page was created. Unnamed arguments are the engine's own.
using LmReadyCallback = int (*)(void*, void*, void* host, void*);
using LmScriptInitCallback = int (*)(void*, void*, void* host, void*, HSQUIRRELVM vm);
using LmResourceCallback = int (*)(void*, void*, void* host, void*, const wchar_t* url,
                                   ILmResourceSink* sink);
// Clearing `go_on` consumes the message, with the callback's answer as its result.
using LmMessageCallback = LRESULT (*)(void*, void*, void* host, HWND window, UINT message,
                                      WPARAM wparam, LPARAM lparam, bool* go_on);
using LmKeyCallback = int (*)(void*, void*, void* host, HWND window, UINT message, WPARAM wparam,
                              LPARAM lparam, void*);

// One detail of an error report; the report's kind says which member it is.
union LmErrorDetail {
  intptr_t number = 0;
  const wchar_t* text;
};
static_assert(sizeof(LmErrorDetail) == sizeof(void*));
using LmErrorCallback = int (*)(HSQUIRRELVM vm, const wchar_t* kind, LmErrorDetail first,
                                LmErrorDetail second, LmErrorDetail third, LmErrorDetail fourth);

// Source name, line, column, message.
inline constexpr wchar_t kLmCompilerError[] = L"*compiler error*";
// A number. The failed function is level 1 of the machine's call stack.
inline constexpr wchar_t kLmScriptError[] = L"*script error*";
// A number, the script's address.
inline constexpr wchar_t kLmLoadScriptError[] = L"*load script error*";
// The page's address, the resource's address.
inline constexpr wchar_t kLmLoadResourceError[] = L"*load res error*";

// The engine's private messages for Right-Ctrl+F12 and Right-Ctrl+F11.
inline constexpr UINT kLmMessageF12 = 85196;
inline constexpr UINT kLmMessageF11 = 85198;

// The types of the entry points, each under its exported name.
namespace lm_entry {

using LmGetMainGuiObj = LmGui*();
// The page goes with its window.
using LmCreateRealWndAttachedWebPage = LmPage*(LmGui* gui, const LmWindowRecord* record, void* host,
                                               int engine_argument);
using LmGetHWNDFromPagePtr = HWND(LmPage* page);
// Loads later, through the callbacks registered meanwhile.
using LmLoadPageFormUrl = void(LmPage* page, const wchar_t* url);
// A registration replaces the page's earlier one.
using LmRegisterXMLOnRealy = void(LmPage* page, LmReadyCallback callback);
using LmRegisterScriptInit = void(LmPage* page, LmScriptInitCallback callback);
using LmRegisterResHandle = void(LmPage* page, LmResourceCallback callback);
using LmRegisterMsgHandle = void(LmPage* page, LmMessageCallback messages, LmKeyCallback keys);
using LmRegisterError = void(LmPage* page, LmErrorCallback callback);
using LmHasJsonReady = bool(LmPage* page);
// Answers the host context.
using SbuGetPagePtr = void*(HSQUIRRELVM vm);
using SbuGetLmPageHandle = LmPage*(HSQUIRRELVM vm);
using SbuRegisterGlobalFunc = void(HSQUIRRELVM vm, SQFUNCTION function, const wchar_t* name);

}  // namespace lm_entry
