/*
 * Times ten integer writes and one Commit on a settings store opened in a temporary folder made
 * for the run.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// The end-of-frame commit of a busy frame: ten keys changed, on a real file.
void BM_SettingsStoreCommitTenChangedKeys(benchmark::State& state) {
    std::string folder = (fs::temp_directory_path() / "tollbrook-bench-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so folder holds the real path
    // afterwards.
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        // The inner block destroys the store before its folder is removed.
        auto store = Velmora::Platform::SettingsStore::Open(folder);
        std::vector<std::string> keys;
        for (int k = 0; k < 10; ++k) {
            keys.push_back("1OfficeUpgradeLevel;" + std::to_string(k));
        }
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (const std::string& key : keys) {
                // The value rises with each iteration, so every key really changes before the
                // commit.
                store->SetInt(key, frame);
            }
            store->Commit();
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SettingsStoreCommitTenChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
