/*
 * Loads pictures and sheets through the AssetManager singleton from a temporary folder and checks
 * caching, cutting into frames, late decoding and the handling of bad names. The fixture writes
 * the files and points the manager's root at them, then puts the old root back. Failures are
 * observed through the captured log as well as through null results, since a missing picture has
 * to be reported once and not at each request. The last test takes the same sprites through the
 * component registry, where a missing picture is an error.
 */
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
        // The folders must exist before WritePng and the stream below can create files in them.
        std::filesystem::create_directories(dir_ / "sprites");
        WritePng("sprites/walk", 32, 32);
        // The 32 x 32 picture holds four 16 x 16 cells, but the description asks for three. The
        // stream is a temporary, so the file is written and closed by the end of this statement.
        std::ofstream(dir_ / "sprites/walk.json")
            << R"({"frameWidth":16,"frameHeight":16,"frames":3,"pixelsPerUnit":8,"pivot":{"x":0.5,"y":0.1}})";
        WritePng("sprites/plain", 24, 8);
        previousRoot_ = AssetManager::Instance().root();
        AssetManager::Instance().SetRoot(dir_.string());
    }
    ~AssetManagerTest() override {
        // The manager outlives the test, so it gets its former root back before the folder is
        // deleted.
        AssetManager::Instance().SetRoot(previousRoot_);
        std::filesystem::remove_all(dir_);
        Log::StopCapture();
    }
    // Returns void because ASSERT_EQ leaves the function with a plain return, which also rules out
    // using it directly in the constructor.
    void WritePng(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / (name + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Counts captured lines, not occurrences: a line that holds the text twice adds one.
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
    // Comparing the pointers shows that the second request returns the same sprite and not an
    // equal copy.
    EXPECT_EQ(first, assets.GetSprite("sprites/plain"));
    EXPECT_EQ(first->rect.w, 24);
    // Without a description file 16 pixels make one unit: 24 / 16 = 1.5 and 8 / 16 = 0.5.
    EXPECT_EQ(first->worldSize(), glm::vec2(1.5f, 0.5f));
    EXPECT_EQ(first->texture->surface()->format->format, SDL_PIXELFORMAT_RGBA32);

    const auto frames = assets.GetFrames("sprites/walk");
    ASSERT_EQ(frames.size(), 3u) << "frames limits the grid's four cells";
    EXPECT_EQ(frames[2]->name, "sprites/walk#2");
    // Cells are counted along the rows: with two columns, frame 2 is the first cell of the second
    // row, at (0, 16).
    EXPECT_EQ(frames[2]->rect.x, 0);
    EXPECT_EQ(frames[2]->rect.y, 16);
    EXPECT_EQ(frames[1]->pivot, glm::vec2(0.5f, 0.1f));
    EXPECT_EQ(frames[1]->pixelsPerUnit, 8.0f);
    EXPECT_EQ(assets.GetSprite("sprites/walk#1"), frames[1]);
    // A sheet's name without a number stands for its frame 0.
    EXPECT_EQ(assets.GetSprite("sprites/walk"), frames[0]);
    EXPECT_EQ(frames[0]->texture, frames[1]->texture) << "one picture for the whole sheet";
}

TEST_F(AssetManagerTest, MissingOrOutsideNamesAreNullAndLoggedOnce) {
    auto& assets = AssetManager::Instance();
    // A name longer than the file system takes (content may say anything) is
    // missing too, not an exception.
    const std::string tooLong = "sprites/" + std::string(600, 'n');
    // In order: no such file, a frame past the last, a path out of the root, an absolute path, a
    // frame that is not a number, and the overlong name.
    for (const std::string& name : {std::string("sprites/nothing"), std::string("sprites/walk#7"), std::string("../outside"),
                                   std::string("/etc/passwd"), std::string("sprites/walk#x"), tooLong}) {
        EXPECT_EQ(assets.GetSprite(name), nullptr) << name;
        // Asked again on purpose: the failure must be remembered, or the line count below would be
        // 2.
        EXPECT_EQ(assets.GetSprite(name), nullptr) << name;
        EXPECT_EQ(LinesWith("\"" + name + "\""), 1) << name;
    }
    EXPECT_TRUE(assets.GetFrames("sprites/nothing").empty());
}

// A picture is cut into frames from its file's header and read when first
// drawn. A file whose pixels turn out broken then is logged and drawn as
// nothing at its size; the content check reads every picture at once and
// finds it missing.
TEST_F(AssetManagerTest, PicturesAreReadWhenFirstWantedAndBrokenOnesAreTold) {
    auto& assets = AssetManager::Instance();
    const auto frames = assets.GetFrames("sprites/walk");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FALSE(frames[0]->texture->decoded()) << "cut from the header alone";
    // This first call to surface() is what reads the pixels; decoded() turns true with it.
    SDL_Surface* pixels = frames[0]->texture->surface();
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(frames[0]->texture->decoded());
    // The expected colour is packed with the surface's own format, so the comparison does not
    // depend on byte order.
    EXPECT_EQ(SDL_MapRGBA(pixels->format, 10, 20, 30, 255), static_cast<const Uint32*>(pixels->pixels)[0]);

    WritePng("sprites/broken", 20, 12);
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the size
    // readable while the pixel data is cut off.
    std::filesystem::resize_file(dir_ / "sprites/broken.png", 40); // the header, and little after it
    const auto broken = assets.GetSprite("sprites/broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->rect.w, 20);
    // Drawing code gets a blank surface of the promised size instead of null, so it needs no
    // special case for a broken file.
    SDL_Surface* nothing = broken->texture->surface();
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(nothing->w, 20);
    EXPECT_EQ(nothing->h, 12);
    EXPECT_EQ(static_cast<const Uint32*>(nothing->pixels)[0], 0u) << "transparent";
    EXPECT_EQ(LinesWith("sprites/broken.png"), 1) << "logged once, naming the file";

    // The broken sprite is already cached from its header; without clearing, the request below
    // would return it without reading the pixels.
    assets.Clear();
    assets.SetDecodeOnLoad(true);
    EXPECT_EQ(assets.GetSprite("sprites/broken"), nullptr);
    EXPECT_EQ(LinesWith("Missing picture \"sprites/broken\""), 1);
    EXPECT_NE(assets.GetSprite("sprites/plain"), nullptr);
    EXPECT_TRUE(assets.GetSprite("sprites/plain")->texture->decoded());
    // The switch belongs to the singleton and would change how later tests in this process load.
    assets.SetDecodeOnLoad(false);
}

TEST_F(AssetManagerTest, SpriteRendererReadsItsFieldsFromContent) {
    // Registration must come first, because Find looks the type up by name in the registry.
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
    // GetSprite answers a missing name with null, but a content field that names one must stop the
    // load.
    EXPECT_THROW(platform::ReadFields(&renderer, type->fields, missing, ctx, {}), platform::ContentError);
}

} // namespace
} // namespace quillmere::testing
