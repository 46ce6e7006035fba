// Cost of one preference write (a durable commit: WAL append and fsync) and one read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "storage/PreferenceService.h"

namespace {

// Gives each benchmark a fresh directory of its own, so none reads another's values. Create it
// before the first PlayerPrefs call.
class BenchDataDir {
 public:
  BenchDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so the string must be writable.
    path_ = mkdtemp(pattern.data());
    platform::DataDirectory::Set(path_);
  }
  ~BenchDataDir() {
    // Closed first, so the store is not open on files that are being deleted.
    platform::PlayerPrefs::Close();
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path path_;
};

void PrefsSetInt(benchmark::State& state) {
  BenchDataDir dir;
  int value = 0;
  // The rising number makes each write differ from the stored value.
  for (auto _ : state) platform::PlayerPrefs::SetInt("MoneyAmountKey", ++value);
}
BENCHMARK(PrefsSetInt);

void PrefsGetInt(benchmark::State& state) {
  BenchDataDir dir;
  // Written before the loop, so only the reads are timed and the key is present.
  platform::PlayerPrefs::SetInt("MoneyAmountKey", 42);
  for (auto _ : state) benchmark::DoNotOptimize(platform::PlayerPrefs::GetInt("MoneyAmountKey"));
}
BENCHMARK(PrefsGetInt);

void PrefsSetString(benchmark::State& state) {
  BenchDataDir dir;
  int line = 0;
  for (auto _ : state) platform::PlayerPrefs::SetString("note", "Follow me and be discreet! " + std::to_string(++line));
}
BENCHMARK(PrefsSetString);

void PrefsGetTypedBool(benchmark::State& state) {
  BenchDataDir dir;
  Tambrel::Storage::PreferenceService::Set<bool>("SOUND_KEY", true);
  for (auto _ : state) benchmark::DoNotOptimize(Tambrel::Storage::PreferenceService::Get<bool>("SOUND_KEY", true));
}
BENCHMARK(PrefsGetTypedBool);

}  // namespace
