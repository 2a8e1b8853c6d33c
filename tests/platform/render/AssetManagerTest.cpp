#include "platform/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/AssetManager.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quillmere::testing {
namespace {

using platform::AssetManager;
using platform::Log;

/// A private assets folder with a 4-frame sheet and a plain picture.
class AssetManagerTest : public ::testing::Test {
protected:
    AssetManagerTest() {
        Log::SetQuiet(true);
        Log::StartCapture();
        // One folder per test: ctest runs the tests of this file side by side.
        dir_ = std::filesystem::temp_directory_path() /
               ("quillmere_assets_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_ / "sprites");
        WritePng("sprites/walk", 32, 32);
        std::ofstream(dir_ / "sprites/walk.json")
            << R"({"frameWidth":16,"frameHeight":16,"frames":3,"pixelsPerUnit":8,"pivot":{"x":0.5,"y":0.1}})";
        WritePng("sprites/plain", 24, 8);
        previousRoot_ = AssetManager::Instance().root();
        AssetManager::Instance().SetRoot(dir_.string());
    }
    ~AssetManagerTest() override {
        AssetManager::Instance().SetRoot(previousRoot_);
        std::filesystem::remove_all(dir_);
        Log::StopCapture();
    }
    void WritePng(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / (name + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    static int LinesWith(const std::string& text) {
        int n = 0;
        for (const auto& line : Log::Captured()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path dir_;
    std::string previousRoot_;
};

TEST_F(AssetManagerTest, LoadsOnceAndCutsSheetsIntoFrames) {
    auto& assets = AssetManager::Instance();
    auto first = assets.GetSprite("sprites/plain");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, assets.GetSprite("sprites/plain"));
    EXPECT_EQ(first->rect.w, 24);
    EXPECT_EQ(first->worldSize(), glm::vec2(1.5f, 0.5f));
    EXPECT_EQ(first->texture->surface()->format->format, SDL_PIXELFORMAT_RGBA32);

    const auto frames = assets.GetFrames("sprites/walk");
    ASSERT_EQ(frames.size(), 3u) << "frames limits the grid's four cells";
    EXPECT_EQ(frames[2]->name, "sprites/walk#2");
    EXPECT_EQ(frames[2]->rect.x, 0);
    EXPECT_EQ(frames[2]->rect.y, 16);
    EXPECT_EQ(frames[1]->pivot, glm::vec2(0.5f, 0.1f));
    EXPECT_EQ(frames[1]->pixelsPerUnit, 8.0f);
    EXPECT_EQ(assets.GetSprite("sprites/walk#1"), frames[1]);
    EXPECT_EQ(assets.GetSprite("sprites/walk"), frames[0]);
    EXPECT_EQ(frames[0]->texture, frames[1]->texture) << "one picture for the whole sheet";
}

TEST_F(AssetManagerTest, MissingOrOutsideNamesAreNullAndLoggedOnce) {
    auto& assets = AssetManager::Instance();
    // A name longer than the file system takes (content may say anything) is
    // missing too, not an exception.
    const std::string tooLong = "sprites/" + std::string(600, 'n');
    for (const std::string& name : {std::string("sprites/nothing"), std::string("sprites/walk#7"), std::string("../outside"),
                                   std::string("/etc/passwd"), std::string("sprites/walk#x"), tooLong}) {
        EXPECT_EQ(assets.GetSprite(name), nullptr) << name;
        EXPECT_EQ(assets.GetSprite(name), nullptr) << name;
        EXPECT_EQ(LinesWith("\"" + name + "\""), 1) << name;
    }
    EXPECT_TRUE(assets.GetFrames("sprites/nothing").empty());
}

TEST_F(AssetManagerTest, SpriteRendererReadsItsFieldsFromContent) {
    platform::RegisterRenderComponents();
    const auto* type = platform::ComponentRegistry::Instance().Find("SpriteRenderer");
    ASSERT_NE(type, nullptr);
    platform::SpriteRenderer renderer;
    platform::LoadContext ctx;
    const auto json = platform::Json::parse(
        R"({"sprite":"sprites/walk#1","color":[1,0.5,0.5,0.8],"flipX":true,"sortingOrder":3,"visible":false})");
    platform::ReadFields(&renderer, type->fields, json, ctx, {});
    ASSERT_NE(renderer.currentSprite(), nullptr);
    EXPECT_EQ(renderer.currentSprite()->name, "sprites/walk#1");
    EXPECT_EQ(renderer.color, glm::vec4(1.0f, 0.5f, 0.5f, 0.8f));
    EXPECT_TRUE(renderer.flipX);
    EXPECT_EQ(renderer.sortingOrder, 3);
    EXPECT_FALSE(renderer.visible);

    const auto missing = platform::Json::parse(R"({"sprite":"sprites/none"})");
    EXPECT_THROW(platform::ReadFields(&renderer, type->fields, missing, ctx, {}), platform::ContentError);
}

} // namespace
} // namespace quillmere::testing
