#include "client/content/pack/UnzipJob.h"
#include "engine/base/Files.h"

#include <unistd.h>

#include <thread>

using namespace tarsk;

/// The first-run pack, tested and installed as the client does on its first start: from a file, on the job's own
/// thread, into the content folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path root = std::filesystem::temp_directory_path() / fmt::format("pack-{}", getpid());
    engine::RemoveTree(root);
    engine::MakeFolders(root / "files");
    engine::ReplaceFile(root / "android.zip", ByteView(data, size));
    {
        UnzipJob job((root / "android.zip").string(), (root / "files").string() + "/");
        job.Start();
        while (!job.IsDone()) std::this_thread::yield();
        const int result = job.UnzipResult();
        if (result != 1 && result != UnzipJob::kInvalidArchive && result != -1) std::abort();
    }
    engine::RemoveTree(root);
    return 0;
}
