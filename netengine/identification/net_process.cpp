#include "netengine/identification/net_process.h"

#include "common/log.h"
#include "netengine/engine_flags.h"

void YNetProcess::Start(IProcessChangeNotify* target) {
  target_ = target;
  query_.Start();
  Subscribe();
}

void YNetProcess::Stop(const Deadline& deadline) {
  Unsubscribe();
  query_.Stop(deadline);
}

void YNetProcess::OnProcessStart(uint32_t pid, const std::wstring& image_path) {
  const bool hidden = EngineBackgroundFlag;
  LogLine(L"new pid=", pid, L" query from ", hidden ? L"local cache only" : L"local & net");
  query_.AddRequest({image_path}, this,
                    hidden ? QueryScope::kLocalOnly : QueryScope::kLocalAndNetwork, pid);
}

void YNetProcess::OnQueryResult(std::span<const std::wstring> paths,
                                std::span<const YSoftIdentity> results, HRESULT result,
                                uint32_t pid) {
  IProcessChangeNotify* const target = target_;
  if (paths.size() != 1 || result != S_OK || !target) return;
  YProcessRow row;
  row.pid = pid;
  row.image_path = paths.front();
  if (!results.empty()) row.identity = results.front();
  target->OnProcessChange(pid, row);
}
