// The first Create and the memory that it takes can be measured only once in a process, so each
// repetition starts this program again as a fresh host. This process runs the suite around it.

#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/system/host_costs.h"
#include "common/files.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/win/handles.h"
#include "simulator/faults/hang.h"
#include "tests/support/registry_value.h"
#include "tests/support/stage.h"
#include "tests/whole_suite/whole_suite.h"

namespace {

constexpr std::string_view kHostArgument = "--host";
constexpr std::string_view kDestroyArgument = "--destroy";
constexpr std::string_view kPanelReleaseArgument = "--release-panel";
constexpr std::string_view kEngineReleaseArgument = "--release-engine";
constexpr wchar_t kCostsFile[] = L"host_costs.bin";
constexpr double kMegabyte = 1024 * 1024;

int RunAsHost() {
  const std::optional<HostCosts> costs = MeasureHostCosts();
  if (!costs) return EXIT_FAILURE;
  test::WriteStageFile(kCostsFile, {reinterpret_cast<const char*>(&*costs), sizeof *costs});
  return EXIT_SUCCESS;
}

int RunAsDestroyingHost() {
  const std::optional<double> destroy_ms = MeasureDestroy();
  if (!destroy_ms) return EXIT_FAILURE;
  test::WriteStageFile(kCostsFile,
                       {reinterpret_cast<const char*>(&*destroy_ms), sizeof *destroy_ms});
  return EXIT_SUCCESS;
}

// `library` is stuck once the panel has been destroyed, or the engine stopped.
int RunAsReleasingHost(std::string_view argument, const char* library) {
  const std::wstring name = Utf8ToWide(library);
  const std::optional<double> release_ms = argument == kPanelReleaseArgument
                                               ? MeasurePanelRelease(name.c_str())
                                               : MeasureEngineRelease(name.c_str());
  if (!release_ms) return EXIT_FAILURE;
  test::WriteStageFile(kCostsFile,
                       {reinterpret_cast<const char*>(&*release_ms), sizeof *release_ms});
  return EXIT_SUCCESS;
}

// Answers what the host wrote, which is a T.
template <typename T>
std::optional<T> RunFreshHost(std::string_view argument) {
  constexpr DWORD kLongestRunMs = 180'000;
  std::wstring command_line = L'"' + GetModuleFilePath(nullptr) + L"\" " + Utf8ToWide(argument);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return std::nullopt;
  }
  const UniqueHandle process{started.hProcess};
  const UniqueHandle thread{started.hThread};
  DWORD exit_code = STILL_ACTIVE;
  WaitForSingleObject(process.get(), kLongestRunMs);
  GetExitCodeProcess(process.get(), &exit_code);
  TerminateProcess(process.get(), EXIT_FAILURE);
  if (exit_code != EXIT_SUCCESS) return std::nullopt;

  T costs;
  std::memcpy(&costs, test::ReadStageFile(kCostsFile).data(), sizeof costs);
  return costs;
}

void Host(benchmark::State& state) {
  test::WholeSuite suite;
  suite.RememberLineSpeed();
  suite.harness().StartCrowd();
  std::optional<HostCosts> costs;
  for (auto _ : state) costs = RunFreshHost<HostCosts>(kHostArgument);
  if (!costs) return state.SkipWithError("the panel did not run");
  state.counters = {{"create", costs->create_ms},
                    {"destroy", costs->destroy_ms},
                    {"shown", costs->shown_percent},
                    {"hidden", costs->hidden_percent},
                    {"memory", costs->working_set_bytes / kMegabyte},
                    {"private", costs->private_bytes / kMegabyte}};
}
BENCHMARK(Host)->Iterations(1)->Unit(benchmark::kSecond);

// The host's process inherits the switch. Destroy waits for all of the suite's libraries against
// one deadline, so each stuck library costs the same bound.
void HostWithAHungLibrary(benchmark::State& state, const wchar_t* library) {
  test::WholeSuite suite;
  suite.RememberLineSpeed();
  suite.harness().StartCrowd();
  SetEnvironmentVariableW(sim::kHangVariable, library);
  std::optional<double> destroy_ms;
  for (auto _ : state) destroy_ms = RunFreshHost<double>(kDestroyArgument);
  SetEnvironmentVariableW(sim::kHangVariable, nullptr);
  if (!destroy_ms) return state.SkipWithError("the panel did not run");
  state.counters["destroy"] = *destroy_ms;
}
BENCHMARK_CAPTURE(HostWithAHungLibrary, ProcessList, L"ysysopteng")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostWithAHungLibrary, EventLibrary, L"yplinqn")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostWithAHungLibrary, Detector, L"yfcdetect")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostWithAHungLibrary, Downloader, L"ytoolupd")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostWithAHungLibrary, ReportLibrary, L"ytallyx")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostWithAHungLibrary, DomainTransfer, L"lmtutil")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Off line and without the tray, the panel's forum link goes through the domain helper in the
// install folder. Undone at the end, for the other benchmarks.
class ForumThroughTheDomainHelper {
 public:
  ForumThroughTheDomainHelper() {
    const std::wstring settings = test::StagePath(L"data\\flowpane.ini");
    GetPrivateProfileStringW(kProbeHosts, kFirstHost, L"", probe_host_, std::size(probe_host_),
                             settings.c_str());
    test::WriteSetting(kProbeHosts, kFirstHost, std::wstring(kUnresolvableLength, L'x').c_str());
    MoveFileW(test::StagePath(kTray).c_str(), test::StagePath(kTrayAway).c_str());
  }
  ~ForumThroughTheDomainHelper() {
    MoveFileW(test::StagePath(kTrayAway).c_str(), test::StagePath(kTray).c_str());
    test::WriteSetting(kProbeHosts, kFirstHost, probe_host_);
  }

 private:
  static constexpr wchar_t kProbeHosts[] = L"probe_hosts";
  static constexpr wchar_t kFirstHost[] = L"1";
  static constexpr size_t kUnresolvableLength = 300;  // Longer than any host name may be.
  static constexpr wchar_t kTray[] = L"vrxtray.exe";
  static constexpr wchar_t kTrayAway[] = L"vrxtray.exe.away";

  const test::ScopedRegistryValue install_{L"SOFTWARE\\Corvane\\AntiVirus", L"ProgramPath",
                                           test::StagePath()};
  wchar_t probe_host_[MAX_PATH] = {};
};

// The last panel, or the last engine of GetYNetOptimize, goes with the library stuck from the
// moment after Destroy or Stop: what the module held of the suite is let go of on the libraries'
// workers, so Release waits for none of them.
void ReleaseWithAStuckLibrary(benchmark::State& state, std::string_view host, const char* library) {
  test::WholeSuite suite;
  suite.RememberLineSpeed();
  const ForumThroughTheDomainHelper forum;
  std::optional<double> release_ms;
  for (auto _ : state) {
    release_ms = RunFreshHost<double>(std::string{host} + ' ' + library);
  }
  if (!release_ms) return state.SkipWithError("the panel or the engine did not run");
  state.counters["release"] = *release_ms;
}

// As ReleaseWithAStuckLibrary/PanelProcessList and so on.
void RegisterReleaseBenchmarks() {
  constexpr std::pair<const char*, const char*> kLibraries[] = {
      {"ProcessList", "ysysopteng"}, {"EventLibrary", "yplinqn"},  {"Detector", "yfcdetect"},
      {"Downloader", "ytoolupd"},    {"ReportLibrary", "ytallyx"}, {"DomainTransfer", "lmtutil"}};
  constexpr std::pair<const char*, std::string_view> kUsers[] = {
      {"Panel", kPanelReleaseArgument}, {"Engine", kEngineReleaseArgument}};
  for (const auto& [library_name, library] : kLibraries) {
    for (const auto& [user_name, argument] : kUsers) {
      const std::string name = std::string{"ReleaseWithAStuckLibrary/"} + user_name + library_name;
      benchmark::RegisterBenchmark(name.c_str(), ReleaseWithAStuckLibrary, argument, library)
          ->Iterations(1)
          ->Unit(benchmark::kSecond);
    }
  }
}

// scripts/bench builds and strips the module, and names the file.
void X86Module(benchmark::State& state) {
  const wchar_t* path = _wgetenv(L"FLOWPANE_X86_MODULE");
  std::optional<std::string> module;
  for (auto _ : state) module = ReadWholeFile(path ? path : L"");
  if (!module) return state.SkipWithError("FLOWPANE_X86_MODULE names no file");
  state.counters["size"] = static_cast<double>(module->size()) / kMegabyte;
}
BENCHMARK(X86Module)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && argv[1] == kHostArgument) return RunAsHost();
  if (argc > 1 && argv[1] == kDestroyArgument) return RunAsDestroyingHost();
  if (argc > 2 && (argv[1] == kPanelReleaseArgument || argv[1] == kEngineReleaseArgument)) {
    return RunAsReleasingHost(argv[1], argv[2]);
  }
  RegisterReleaseBenchmarks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return EXIT_SUCCESS;
}
