// A whole content folder (records, templates, scenes) checked as --check does:
// every file read, every reference resolved, the game's content rules run.
// Beyond "no crash": a second check of the same folder finds the same problems.
#include "tools/fuzz/FuzzSupport.h"

using namespace quillmere;
using namespace quillmere::fuzz;

namespace {

std::string CheckOnce(const fs::path& dir) {
    Content content(dir);
    return Joined(content.library().CheckAll());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<ContentFile> files = SplitBundle(std::string_view(reinterpret_cast<const char*>(data), size));
    if (files.empty() || files.size() > 64) return -1;
    const fs::path dir = FreshDataDir();
    for (const ContentFile& file : files) {
        if (!UsableContentPath(file.path)) return -1;
        if (!WriteFile(dir / file.path, file.text)) return -1;
    }
    const std::string first = CheckOnce(dir);
    if (CheckOnce(dir) != first) Fail("two checks of the same folder disagree");
    return 0;
}
