#pragma once

#include "app/Registration.h"
#include "platform/EngineFixture.h"
#include "platform/content/ContentLibrary.h"

#include <string>
#include <vector>

namespace quillmere::testing {

/// The game's own content under data/, with every component registered as
/// the game does, installed as the content library for the test.
class SharedContentTest : public EngineTest {
protected:
    SharedContentTest() : library_(QUILLMERE_SOURCE_DIR "/data") {
        RegisterEverything(library_);
        platform::ContentLibrary::SetInstance(&library_);
        problems_ = library_.LoadRecords();
    }
    ~SharedContentTest() override {
        engine_.FlushDestroyed();
        platform::ContentLibrary::SetInstance(nullptr);
    }
    /// An instance of a shipped template in the active scene.
    platform::GameObject& Place(const std::string& name) { return engine_.Instantiate(library_.GetTemplate(name)); }

    platform::ContentLibrary library_;
    std::vector<std::string> problems_; ///< what the records' loading reported
};

} // namespace quillmere::testing
