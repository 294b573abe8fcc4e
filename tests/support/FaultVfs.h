#pragma once

#include <functional>
#include <string>

namespace Velmora::Testing {

enum class FileOp { Open, Read, Write, Truncate, Sync, ShmMap, Delete };

struct FileCall {
    FileOp op;
    std::string path;  // the file as SQLite names it; empty for its temporary files
    bool exists;       // the file was there before the call
};

// A SQLite file layer over the system's that fails what a rule picks, so that tests meet a full
// disk, a read-only folder or an unreadable file even as root, where file modes stop nothing.
// Open the store with SettingsStoreOptions{.vfs = FaultVfs::kName}. One rule at a time; the rule
// returns SQLITE_OK to let the call through, or the error to fail it with. For Open, SQLITE_READONLY
// opens an existing file read-only (as a file one may not write) and fails to create one.
class FaultVfs {
public:
    static constexpr const char* kName = "tollbrook-faults";
    using Rule = std::function<int(const FileCall&)>;

    explicit FaultVfs(Rule rule = {});
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    void SetRule(Rule rule);
    // Calls that the rule failed so far.
    int Failures() const;
};

}  // namespace Velmora::Testing
