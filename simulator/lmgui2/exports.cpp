#include <memory>
#include <type_traits>
#include <vector>

#include <squirrel.h>

#include "common/exception_barrier.h"
#include "sdk/page_engine.h"
#include "simulator/lmgui2/page.h"

// The stand-in serves one window thread.
struct LmGui {
  // Pages that were closed during a call from their host, which still has the stack to tidy. They
  // are freed when the next page is made.
  std::vector<std::shared_ptr<LmPage>> closed_pages;
};

namespace {

LmGui main_gui;

// The border's own words for Squirrel's types must mean the same.
static_assert(sizeof(SqObjectHandle) == sizeof(HSQOBJECT));
static_assert(sizeof(SqStackLevel) == sizeof(SQStackInfos));
static_assert(SQObjectType(SqType::kNull) == OT_NULL);
static_assert(SQObjectType(SqType::kInteger) == OT_INTEGER);
static_assert(SQObjectType(SqType::kString) == OT_STRING);
static_assert(kSqMatchTypeMask == SQ_MATCHTYPEMASKSTRING);

}  // namespace

extern "C" {

// A definition below that departs from the border does not compile.
lm_entry::LmGetMainGuiObj LmGetMainGuiObj;
lm_entry::LmCreateRealWndAttachedWebPage LmCreateRealWndAttachedWebPage;
lm_entry::LmGetHWNDFromPagePtr LmGetHWNDFromPagePtr;
lm_entry::LmLoadPageFormUrl LmLoadPageFormUrl;
lm_entry::LmRegisterXMLOnRealy LmRegisterXMLOnRealy;
lm_entry::LmRegisterScriptInit LmRegisterScriptInit;
lm_entry::LmRegisterResHandle LmRegisterResHandle;
lm_entry::LmRegisterMsgHandle LmRegisterMsgHandle;
lm_entry::LmRegisterError LmRegisterError;
lm_entry::LmHasJsonReady LmHasJsonReady;
lm_entry::SbuGetPagePtr SbuGetPagePtr;
lm_entry::SbuGetLmPageHandle SbuGetLmPageHandle;
lm_entry::SbuRegisterGlobalFunc SbuRegisterGlobalFunc;

LmGui* LmGetMainGuiObj() { return &main_gui; }

LmPage* LmCreateRealWndAttachedWebPage(LmGui* gui, const LmWindowRecord* record, void* host,
                                       int /*engine_argument*/) {
  if (!gui || !record) return nullptr;
  gui->closed_pages.clear();
  return CatchAll(nullptr, [&] { return LmPage::Open(*record, host); });
}

HWND LmGetHWNDFromPagePtr(LmPage* page) { return page ? page->window() : nullptr; }

void LmLoadPageFormUrl(LmPage* page, const wchar_t* url) {
  if (page) CatchAll([&] { page->LoadLater(url); });
}

void LmRegisterXMLOnRealy(LmPage* page, LmReadyCallback callback) {
  if (page) page->callbacks().ready = callback;
}

void LmRegisterScriptInit(LmPage* page, LmScriptInitCallback callback) {
  if (page) page->callbacks().script_init = callback;
}

void LmRegisterResHandle(LmPage* page, LmResourceCallback callback) {
  if (page) page->callbacks().resource = callback;
}

void LmRegisterMsgHandle(LmPage* page, LmMessageCallback messages, LmKeyCallback keys) {
  if (!page) return;
  page->callbacks().message = messages;
  page->callbacks().key = keys;
}

void LmRegisterError(LmPage* page, LmErrorCallback callback) {
  if (page) page->callbacks().error = callback;
}

bool LmHasJsonReady(LmPage* page) { return page && page->ready(); }

void* SbuGetPagePtr(HSQUIRRELVM vm) { return vm ? LmPage::Of(vm).callbacks().context : nullptr; }

LmPage* SbuGetLmPageHandle(HSQUIRRELVM vm) { return vm ? &LmPage::Of(vm) : nullptr; }

void SbuRegisterGlobalFunc(HSQUIRRELVM vm, SQFUNCTION function, const wchar_t* name) {
  if (!vm || !function || !name) return;
  sim::Machine& machine = sim::Machine::Of(vm);
  machine.Root().Set(name, machine.NewFunction(function));
}

// Exported as sq_call: the script that it runs may destroy its own window.
SQRESULT CallKeepingPage(HSQUIRRELVM vm, SQInteger count, SQBool wants_result,
                         SQBool raises_errors) {
  const std::shared_ptr<LmPage> page = LmPage::Of(vm).shared_from_this();
  const SQRESULT result = sq_call(vm, count, wants_result, raises_errors);
  if (!page->window()) CatchAll([&] { main_gui.closed_pages.push_back(page); });
  return result;
}

}  // extern "C"
