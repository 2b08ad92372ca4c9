#include "pagehost/lm_api.h"

#include <string>

#include "common/files.h"
#include "common/paths.h"

LmApiTable internal::lm_api_table;

namespace {

constexpr wchar_t kStandardEngine[] = L"lmgui2.dll";
constexpr wchar_t kAlternativeEngine[] = L"lmgui2opt.dll";

// The suite's trial groups whose tray program gets the alternative build.
constexpr UINT kFirstTrial = 1337;
constexpr UINT kSecondTrial = 1509;

bool IsInAlternativeTrial() {
  const std::wstring folder = GetModuleFolder(nullptr);
  const UINT trial = GetPrivateProfileIntW(L"Common", L"TryNo", 0,
                                           (folder + L"ressrc\\chs\\tidefeed.svr").c_str());
  const bool enabled =
      GetPrivateProfileIntW(L"lmgui2opt", L"enable", 1, (folder + L"cloudctrl.config").c_str());
  const bool is_tray = GetModuleFilePath(nullptr).find(L"vrxtray.exe") != std::wstring::npos;
  return enabled && is_tray && (trial == kFirstTrial || trial == kSecondTrial);
}

void ResolveLmGui(LmApiTable& table) {
#define RESOLVE(name) table.name.Resolve(table.library, #name)
  RESOLVE(LmGetMainGuiObj);
  RESOLVE(LmCreateRealWndAttachedWebPage);
  RESOLVE(LmGetHWNDFromPagePtr);
  RESOLVE(LmLoadPageFormUrl);
  RESOLVE(LmRegisterXMLOnRealy);
  RESOLVE(LmRegisterScriptInit);
  RESOLVE(LmRegisterResHandle);
  RESOLVE(LmRegisterMsgHandle);
  RESOLVE(LmRegisterError);
  RESOLVE(LmHasJsonReady);
  RESOLVE(SbuGetPagePtr);
  RESOLVE(SbuGetLmPageHandle);
  RESOLVE(SbuRegisterGlobalFunc);
  RESOLVE(sq_push);
  RESOLVE(sq_pop);
  RESOLVE(sq_poptop);
  RESOLVE(sq_gettop);
  RESOLVE(sq_settop);
  RESOLVE(sq_newuserdata);
  RESOLVE(sq_newtable);
  RESOLVE(sq_newarray);
  RESOLVE(sq_newclosure);
  RESOLVE(sq_setparamscheck);
  RESOLVE(sq_pushstring);
  RESOLVE(sq_pushinteger);
  RESOLVE(sq_pushbool);
  RESOLVE(sq_gettype);
  RESOLVE(sq_getstring);
  RESOLVE(sq_getinteger);
  RESOLVE(sq_getbool);
  RESOLVE(sq_getuserdata);
  RESOLVE(sq_settypetag);
  RESOLVE(sq_setreleasehook);
  RESOLVE(sq_setinstanceup);
  RESOLVE(sq_getinstanceup);
  RESOLVE(sq_newclass);
  RESOLVE(sq_pushroottable);
  RESOLVE(sq_newslot);
  RESOLVE(sq_get);
  RESOLVE(sq_arrayappend);
  RESOLVE(sq_call);
  RESOLVE(sq_throwerror);
  RESOLVE(sq_getstackobj);
  RESOLVE(sq_pushobject);
  RESOLVE(sq_addref);
  RESOLVE(sq_release);
  RESOLVE(sq_resetobject);
  RESOLVE(sq_stackinfos);
#undef RESOLVE
}

}  // namespace

const wchar_t* ChooseLmGuiDll() {
  if (GetModuleHandleW(kStandardEngine)) return kStandardEngine;
  if (GetModuleHandleW(kAlternativeEngine)) return kAlternativeEngine;
  return IsInAlternativeTrial() ? kAlternativeEngine : kStandardEngine;
}

int LoadLmGui() {
  LmApiTable& table = internal::lm_api_table;
  if (table.library.module()) return 0;

  const wchar_t* name = ChooseLmGuiDll();
  for (const std::wstring& folder :
       {GetModuleFolder(nullptr), GetModuleFolder(GetThisModule()), GetProductInstallPath()}) {
    // Without a full folder the name would mean a file in the current one, which anybody may plant.
    if (!IsFullPath(folder) || !FileExists(folder + name)) continue;
    if (table.library.Load(folder + name)) ResolveLmGui(table);
    break;
  }
  return 0;
}
