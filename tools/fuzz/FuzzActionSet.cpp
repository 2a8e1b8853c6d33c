// The action set document: the game's own (InputMaster) and any other the
// fuzzer makes. A document is either refused with an InputSetupError or built;
// a built set enables and disables and is built the same way a second time.
#include "tools/fuzz/FuzzSupport.h"

#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputSetupError.h"

using namespace quillmere;
using namespace quillmere::fuzz;

namespace {

/// The shape of a built set: maps and their action counts, and schemes.
std::string Shape(const platform::InputActionAsset& asset) {
    std::string shape = asset.name() + ":";
    for (const auto& map : asset.maps()) shape += map->name() + "/" + std::to_string(map->actions().size()) + ",";
    shape += std::to_string(asset.controlSchemes().size());
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    std::string first;
    try {
        platform::InputActionAsset asset(json);
        asset.Enable();
        asset.Disable();
        first = Shape(asset);
    } catch (const platform::InputSetupError&) {
        return 0;
    }
    try {
        platform::InputActionAsset again(json);
        if (Shape(again) != first) Fail("two builds of one document differ");
    } catch (const platform::InputSetupError& error) {
        Fail(std::string("a document built once is refused the second time: ") + error.what());
    }
    return 0;
}
