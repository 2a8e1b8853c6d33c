// One content file (a record or a template) read as the game reads it.
// Beyond "no crash": reading the same file twice gives the same problems, and
// the file rewritten in canonical JSON reads to the same problems again (the
// loader depends on values, never on spelling or member spacing).
#include "tools/fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

using namespace quillmere;
using namespace quillmere::fuzz;

namespace {

/// Problems of reading one file: every record, or the template named by it.
std::string ReadOnce(const std::string& path, const std::string& text) {
    const fs::path dir = FreshDataDir();
    if (!WriteFile(dir / path, text)) return "the file system refused the file";
    Content content(dir);
    std::vector<std::string> problems = content.library().LoadRecords();
    if (path.rfind("templates/", 0) == 0) {
        const std::string name = path.substr(10, path.size() - 15);
        if (!content.library().FindTemplate(name)) problems.push_back("template refused");
    }
    if (path.rfind("scenes/", 0) == 0) problems = content.library().CheckAll();
    return Joined(problems);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) return -1;
    const std::string path(input.substr(0, lineEnd));
    if (!UsableContentPath(path)) return -1;
    const std::string text(input.substr(lineEnd + 1));

    const std::string first = ReadOnce(path, text);
    if (ReadOnce(path, text) != first) Fail("two reads of " + path + " disagree");

    if (!first.empty()) return 0;
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false, true);
    if (json.is_discarded()) return 0;
    const std::string canonical = json.dump(1);
    const std::string again = ReadOnce(path, canonical);
    // A problem message may quote the JSON parser's position; compare only
    // whether the file was accepted.
    if (!again.empty()) Fail(path + " is accepted, its canonical form is not:\n" + again);
    return 0;
}
