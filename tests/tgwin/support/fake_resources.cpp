/*
 * Serves bytes held in memory as the framework's resources, and sets up skins and a simulated DPI.
 * Each FakeResources takes the single provider slot of TgResManager, and its destructor empties
 * the slot instead of restoring the previous provider, so two must not overlap.
 */
#include "tests/tgwin/support/fake_resources.h"

#include "common/win/streams.h"
#include "tests/support/stage.h"
#include "tgwin/resources/res_manager.h"
#include "tgwin/skins/skin_table.h"

namespace test {
namespace {

// RT_BITMAP is a number in the form of a pointer and cannot be read as text, so it gets a name of
// its own as the key.
std::wstring NameOf(const wchar_t* type) { return type == RT_BITMAP ? L"bitmap" : type; }

}  // namespace

FakeResources::FakeResources() { TgResManager::Instance().SetProvider(this); }

FakeResources::~FakeResources() { TgResManager::Instance().SetProvider(nullptr); }

void FakeResources::Add(const wchar_t* type, UINT id, std::string bytes) {
  items_[{NameOf(type), id}] = std::move(bytes);
}

void FakeResources::AddPng(UINT id, const Picture& picture) {
  Add(kTgPngType, id, EncodePng(picture));
}

bool FakeResources::GetModuleResource(const wchar_t* type, UINT id, IStream** stream) {
  // An unknown resource gives a null stream and false. For a known one, release hands the
  // reference to the caller.
  const auto found = items_.find({NameOf(type), id});
  *stream = found == items_.end() ? nullptr : MakeMemoryStream(found->second).release();
  return *stream != nullptr;
}

void AddSkins(std::string_view elements) {
  const std::string texts[] = {"<skins>" + std::string{elements} + "</skins>"};
  TgSkinTable::AddSkins(texts, TgSkinTable::Duplicates::kReplace);
}

void SimulateDpi(int dpi) {
  WriteStageFile(L"ressrc\\chs\\dpisetting.ini",
                 "[basesetting]\r\nsupportprocess=tgwin_tests\r\ndebug=1\r\ndebugdpi=" +
                     std::to_string(dpi) + "\r\n");
}

}  // namespace test
