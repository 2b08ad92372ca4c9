#include "flowpane/caps/user_record.h"

#include <algorithm>

#include "common/json/document.h"
#include "common/text.h"
#include "suite/plinq_client.h"

namespace {

constexpr wchar_t kCountMember[] = L"count";
constexpr wchar_t kModeMember[] = L"netmode";
constexpr wchar_t kEntriesMember[] = L"soft";
constexpr wchar_t kIdMember[] = L"softid";
constexpr wchar_t kDownloadMember[] = L"downspeed";
constexpr wchar_t kUploadMember[] = L"upspeed";

}  // namespace

bool YUserRecord::Load() {
  YPlinqWindowChannel channel;
  channel.Open(plinq::kFloatWindow);
  channel.Call(plinq::kGetUserRecord);
  IPlinqValueSet* results = channel.results();
  return results && results->Has(plinq::kRecordData) &&
         Parse(ViewOf(results->GetString(plinq::kRecordData, L"")));
}

bool YUserRecord::Save() {
  YPlinqWindowChannel channel;
  channel.Open(plinq::kFloatWindow);
  return channel.SetRecordData(ToJson()) && channel.Call(plinq::kUpdateUserRecord) == 0;
}

bool YUserRecord::Get(int softid, int& upload, int& download) const {
  const auto found = entries_.find(softid);
  if (found == entries_.end() || !found->second.valid) return false;
  upload = found->second.upload;
  download = found->second.download;
  return true;
}

void YUserRecord::MarkApplied(int softid) {
  if (const auto found = entries_.find(softid); found != entries_.end()) {
    found->second.valid = false;
  }
}

void YUserRecord::Set(int softid, int upload, int download) {
  Entry& entry = entries_[softid];
  if (upload != 0) entry.upload = upload;
  if (download != 0) entry.download = download;
}

void YUserRecord::Erase(int softid) { entries_.erase(softid); }

void YUserRecord::Lift(int softid, CapDirection direction) {
  const auto found = entries_.find(softid);
  if (found == entries_.end()) return;
  Entry& entry = found->second;
  if (direction & kCapUpload) entry.upload = 0;
  if (direction & kCapDownload) entry.download = 0;
  if (entry.upload == 0 && entry.download == 0) entries_.erase(found);
}

bool YUserRecord::Parse(std::wstring_view text) {
  gx::TgJson::Document document;
  if (!document.Parse(text)) return false;
  mode_ = document.Member(kModeMember).AsLong();

  // Every element past the array's end reads as all zeros, so one of them stands for the rest.
  const gx::TgJson::Handle elements = document.Member(kEntriesMember);
  const int count = std::min(document.Member(kCountMember).AsLong(), elements.ElementCount() + 1);
  for (int i = 0; i < count; ++i) {
    const gx::TgJson::Handle element = elements.Element(i);
    entries_[element.Member(kIdMember).AsLong()] = {
        .download = element.Member(kDownloadMember).AsLong(),
        .upload = element.Member(kUploadMember).AsLong(),
        .valid = true};
  }
  return true;
}

std::wstring YUserRecord::ToJson() const {
  gx::TgJson::Document document;
  document.Member(kModeMember).SetLong(mode_);
  int count = 0;
  for (const auto& [softid, entry] : entries_) {
    const gx::TgJson::Handle element = document.Member(kEntriesMember).Element(count++);
    element.Member(kUploadMember).SetLong(entry.upload);
    element.Member(kDownloadMember).SetLong(entry.download);
    element.Member(kIdMember).SetLong(softid);
  }
  document.Member(kCountMember).SetLong(count);
  return document.Dump();
}
