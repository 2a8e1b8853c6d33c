/*
 * Checks how JSON files become templates, records and scenes, and how mistakes in them are
 * reported. Each test writes files into a temporary data folder, has a ContentLibrary read them,
 * and compares the built objects, or the place and wording of the complaint, with what it expects.
 * The small types at the top describe their JSON fields through Describe and between them hold
 * plain values, enums and references to objects, components, records and templates. Complaints
 * arrive in three ways, which the tests check separately: a thrown ContentError, a line in the
 * captured log, or the lists returned by LoadRecords and CheckAll. A template is kept once read,
 * so a test has to write its files before the first read.
 */
#include "EngineFixture.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TreeBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;
using platform::Component;
using platform::ComponentRef;
using platform::ContentError;
using platform::ContentLibrary;
using platform::FieldSet;
using platform::GameObject;
using platform::ObjectRef;
using platform::RecordRef;
using platform::TemplateRef;

enum class Side { Up, Down };

// A record with plain fields only. The strings given to Add are the JSON keys, so renaming a
// member changes no file, while renaming a key does.
struct Kind {
    // Defaults stay when a file leaves the key out: book.json gives only a weight, so its title is
    // still "none".
    int weight = 1;
    std::string title = "none";
    static void Describe(FieldSet<Kind>& f) { f.Add("weight", &Kind::weight).Add("title", &Kind::title); }
};

// A record that refers to other records. Its kinds are written as ids, such as "book" for
// records/kinds/book.json, and can be followed only after the records they name are loaded.
struct Shelf {
    std::vector<RecordRef<Kind>> kinds;
    float chance = 0.5f;
    static void Describe(FieldSet<Shelf>& f) { f.Add("kinds", &Shelf::kinds).Add("chance", &Shelf::chance); }
};

// Has a field of each sort a component needs here: number, enum, one object, a list of objects and
// a template. Most error cases go through it.
class Marker : public Component {
public:
    // The values the tests look for, 7 and 9, differ from this default, so a field that was
    // silently skipped makes them fail.
    int count = 3;
    Side side = Side::Up;
    ObjectRef target;
    std::vector<ObjectRef> others;
    TemplateRef spawn;
    static void Describe(FieldSet<Marker>& f) {
        f.Add("count", &Marker::count).Add("side", &Marker::side).Add("target", &Marker::target);
        f.Add("others", &Marker::others).Add("spawn", &Marker::spawn);
    }
};

// Lets a template refer to a record, which makes the result of reading that template depend on the
// records being loaded already.
class KindHolder : public Component {
public:
    RecordRef<Kind> kind;
    static void Describe(FieldSet<KindHolder>& f) { f.Add("kind", &KindHolder::kind); }
};

// The opposite direction to KindHolder: a record that names a template. Together they form the
// chain plan, room, shelf, book that the test on templates named by records follows.
struct Plan {
    TemplateRef room;
    static void Describe(FieldSet<Plan>& f) { f.Add("room", &Plan::room); }
};

// Refers to a component rather than an object. The JSON still gives an object path: "Door" yields
// the Marker on the object Door.
class Linker : public Component {
public:
    ComponentRef<Marker> marker;
    static void Describe(FieldSet<Linker>& f) { f.Add("marker", &Linker::marker); }
};

} // namespace
} // namespace quillmere::testing

// A specialization has to stand in a namespace that encloses the template, so the test namespaces
// are closed before it and opened again after it.
template <>
struct quillmere::platform::EnumNames<quillmere::testing::Side> {
    // The spellings accepted in JSON. "left" is not among them, which one of the bad-content cases
    // relies on. Both pairs deduce to the same type, since the literals decay to const char*;
    // std::array needs that to work out its element type.
    static constexpr std::array values{std::pair{"up", quillmere::testing::Side::Up},
                                       std::pair{"down", quillmere::testing::Side::Down}};
};

namespace quillmere::testing {
namespace {

/// A throwaway data/ folder with the files a test writes.
class ContentTest : public EngineTest {
protected:
    // The folder name joins the run's random seed and the test's name, so tests of this fixture do
    // not share files. The library receives the path before the folder exists, which is enough
    // because it reads nothing until a test asks.
    ContentTest()
        : dir_(fs::temp_directory_path() / ("qm-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          library_(dir_.string()) {
        // Removes what an interrupted earlier run may have left under the same name; a stray file
        // would otherwise show up in CheckAll and LoadRecords and upset their counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The component registry is one object for the whole process, while GoogleTest builds a
        // new fixture for each test, so the same names are registered again and again. Record
        // kinds belong to a library and start afresh with it.
        auto& registry = platform::ComponentRegistry::Instance();
        registry.Register<Marker>("Marker");
        registry.Register<Linker>("Linker");
        registry.Register<KindHolder>("KindHolder");
        library_.RegisterRecordKind<Plan>("plans");
        library_.RegisterRecordKind<Kind>("kinds");
        library_.RegisterRecordKind<Shelf>("shelves");
        // Makes the fixture's library the shared instance. The pointer is to a member, so it must
        // not stay set beyond this fixture.
        ContentLibrary::SetInstance(&library_);
    }
    // The shared pointer is cleared first, while library_ still exists. The engine sits in the
    // base class and is destroyed after library_, so whatever its objects do on the way out finds
    // no instance instead of a dead one.
    ~ContentTest() override {
        ContentLibrary::SetInstance(nullptr);
        fs::remove_all(dir_);
    }
    // Takes a path relative to the data folder, makes the folders in between and replaces a file
    // that is already there. The stream is a temporary, so it is flushed and closed at the end of
    // its statement and the next read sees the whole text.
    void Write(const std::string& relative, const std::string& text) {
        fs::path path = dir_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Returns the message of the ContentError thrown for a template, or an empty string when it
    // loads. Other exception types are not caught and fail the test. A successful call also leaves
    // the template read and kept in library_.
    std::string ErrorOf(const std::string& templateName) {
        try {
            library_.GetTemplate(templateName);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    // Must stay declared before library_: members are initialised in declaration order, and the
    // library takes its path from this one.
    fs::path dir_;
    ContentLibrary library_;
};

TEST_F(ContentTest, TemplateReadsFieldsResolvesReferencesAndCopiesThem) {
    // Door refers to Light, which comes later in the file, so references cannot be settled while
    // the objects are still being read. "/" means the root of the template and "." the object that
    // holds the component.
    Write("templates/room.json", R"({"format": 1, "root": {"name": "Room", "children": [
        {"name": "Door", "position": [2, 3], "components": [{"type": "Marker", "count": 7, "side": "down",
            "target": "Light", "others": ["/", "."]}]},
        {"name": "Light", "active": false, "components": [{"type": "Linker", "marker": "Door"}]}]}})");
    const platform::Prototype& room = library_.GetTemplate("room");
    GameObject& a = engine_.Instantiate(room);
    // The second copy is what shows that references are remapped for each instance: its Linker has
    // to find the Door of b, not that of a or of the prototype.
    GameObject& b = engine_.Instantiate(room, nullptr, glm::vec3(10, 0, 0));
    Marker* marker = a.FindChild("Door")->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->count, 7);
    EXPECT_EQ(marker->side, Side::Down);
    EXPECT_EQ(marker->target.get(), a.FindChild("Light"));
    EXPECT_EQ(marker->others[0].get(), &a);
    EXPECT_EQ(marker->others[1].get(), a.FindChild("Door"));
    EXPECT_EQ(b.FindChild("Light")->GetComponent<Linker>()->marker.get(), b.FindChild("Door")->GetComponent<Marker>());
    EXPECT_FALSE(b.FindChild("Light")->activeSelf());
    // The root of b is placed at x = 10 and Door lies at x = 2 within it, hence 12 in the world.
    EXPECT_FLOAT_EQ(b.FindChild("Door")->transform().position().x, 12.0f);
}

TEST_F(ContentTest, NestedTemplatesWithOverridesAndTemplateFields) {
    // Door's target is a path from its own template's root. It has to keep that meaning when the
    // template is nested, so inside House it leads to Front/Knob and not to a Knob directly under
    // House.
    Write("templates/door.json", R"({"root": {"name": "Door", "components": [{"type": "Marker", "target": "Knob"}],
        "children": [{"name": "Knob"}]}})");
    // The override changes count alone; the target from door.json must survive it. The name given
    // here replaces the template's own, so the child is found as Front.
    Write("templates/house.json", R"({"root": {"name": "House", "components": [{"type": "Marker", "spawn": "door"}],
        "children": [{"template": "door", "name": "Front", "override": {"Marker": {"count": 9}}}]}})");
    GameObject& house = engine_.Instantiate(library_.GetTemplate("house"));
    Marker* front = house.FindChild("Front")->GetComponent<Marker>();
    EXPECT_EQ(front->count, 9);
    EXPECT_EQ(front->target.get(), house.FindPath("Front/Knob"));
    // Compares addresses: a template field refers to the very prototype the library keeps, not to
    // a copy of it.
    EXPECT_EQ(house.GetComponent<Marker>()->spawn.get(), &library_.GetTemplate("door"));
}

// Runs a table of broken templates. The expected text is only a part of the message, so the
// wording around it may change, but the object path, component and field given in a row may not.
TEST_F(ContentTest, BadContentNamesFileObjectAndField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The number cases sit at different borders. 1e400 does not fit a double and fails in the
    // parser, while -1e39 fits a double but not a float, whose limit is about 3.4e38. -3e9 is a
    // whole number below the smallest 32-bit int, -2147483648. 1e38 would fit a float, so position
    // has a narrower limit of its own.
    const Case cases[] = {
        {R"({"root": {"name": "R", "components": [{"type": "Nope"}]}})", "component 'Nope', field 'type': unknown component type"},
        {R"({"root": {"name": "R", "components": [{"type": "Marker", "count": "x"}]}})", "field 'count': expected a whole number"},
        {R"({"root": {"name": "R", "components": [{"type": "Marker", "side": "left"}]}})", "unknown value \"left\""},
        {R"({"root": {"name": "R", "children": [{"name": "C", "components": [{"type": "Marker", "target": "Gone"}]}]}})",
         "object 'R/C', component 'Marker', field 'target': no object at path \"Gone\""},
        {R"({"root": {"name": "R", "components": [{"type": "Marker", "spawn": "missing"}]}})", "template \"missing\" cannot be used"},
        {R"({"root": {"name": "R", "components": [{"type": "Marker", "spawn": "../../etc/passwd"}]}})", "not a file name under data/"},
        {R"({"format": 2, "root": {}})", "unsupported format version"},
        {R"({"root": {"name": "R",}})", "malformed JSON"},
        {R"({"root": {"name": "R", "rotation": 1e400}})", "malformed JSON"},
        {R"({"root": {"name": "R", "rotation": -1e39}})", "field 'rotation': number out of range"},
        {R"({"root": {"name": "R", "components": [{"type": "Marker", "count": 1e30}]}})", "field 'count': number out of range"},
        {R"({"root": {"name": "R", "components": [{"type": "Marker", "count": -3e9}]}})", "field 'count': number out of range"},
        {R"({"root": {"name": "R", "components": [{"type": "Marker", "count": 2.5}]}})", "field 'count': expected a whole number"},
        {R"({"root": {"name": "R", "position": [1e38, 0]}})", "field 'position': number out of range"},
        {R"({"root": {"name": "R", "scale": [1, 2000000]}})", "field 'scale': number out of range"},
        {R"({"root": {"name": "R", "children": [{"name": "C", "template": "gone"}]}})",
         "object 'R/C', field 'template': template \"gone\" cannot be used"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets a file of its own, bad0, bad1 and so on, so no result kept from an
        // earlier case can answer for a later one.
        std::string name = "bad" + std::to_string(i++);
        Write("templates/" + name + ".json", c.json);
        std::string error = ErrorOf(name);
        // The message must name the file that holds the mistake, even when the trouble is a
        // template it refers to: the case with spawn "missing" has to mention bad4.json.
        EXPECT_NE(error.find("templates/" + name + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST_F(ContentTest, ReadingAheadReadsEachTemplateOnceAndLeavesBadOnesToTheirFirstUse) {
    Write("templates/room.json", R"({"root": {"name": "Room", "children": [{"name": "Spot", "template": "spot"}]}})");
    Write("templates/spot.json", R"({"root": {"name": "Spot", "components": [{"type": "Marker", "count": 7}]}})");
    Write("templates/broken.json", R"({"root": {"name": "R", "components": [{"type": "Marker", "count": "x"}]}})");
    // Repeats and nested names are deliberate. Reading room also reads spot, so the later entry
    // for spot leaves nothing to do, just like the second room.
    library_.ReadAhead({"room", "broken", "room", "missing", "spot"});
    int read = 0;
    while (library_.ReadAheadNext()) ++read;
    EXPECT_EQ(read, 3); // room (with spot inside), broken, missing; the second room and spot were read already
    EXPECT_FALSE(platform::Log::Contains("broken"));
    EXPECT_FALSE(platform::Log::Contains("missing"));
    // A failure met while reading ahead is neither logged nor counted yet; it becomes visible only
    // when somebody asks for that template.
    EXPECT_EQ(library_.failures(), 0u);

    // What was read ahead is what is used: the files are not read again.
    Write("templates/spot.json", R"({"root": {"name": "Changed"}})");
    const platform::Prototype& room = library_.GetTemplate("room");
    // Cloned straight from the prototype, without a scene; the unique_ptr owns the copy.
    std::unique_ptr<GameObject> copy = room.Clone();
    ASSERT_NE(copy->FindChild("Spot"), nullptr);
    EXPECT_EQ(copy->FindChild("Spot")->GetComponent<Marker>()->count, 7);
    // Still the old name although the file now says "Changed": spot was kept as a template of its
    // own when room pulled it in.
    EXPECT_EQ(library_.GetTemplate("spot").root().name(), "Spot");

    // The bad one is reported where it is first used, naming its file.
    EXPECT_EQ(library_.FindTemplate("broken"), nullptr);
    EXPECT_TRUE(platform::Log::Contains("templates/broken.json", platform::LogLevel::Error));
    EXPECT_EQ(library_.failures(), 1u);
}

/// A root with `depth` levels of objects in all, each the only child of the one above.
std::string NestedTemplate(int depth) {
    // Builds the text by opening all levels and then closing them. For depth 2 the result is
    // {"root": {"name": "n", "children": [{"name": "n"}]}}. The depth must be at least 1, because
    // the cut below removes text that only the loop has added.
    std::string json = R"({"root": )";
    for (int i = 0; i < depth; ++i) json += R"({"name": "n", "children": [)";
    // The innermost object has no children, so the tail that the last round added is cut off. That
    // leaves one object to close with a plain brace and depth - 1 objects to close with "]}".
    json.resize(json.size() - std::string(R"(, "children": [)").size());
    json += "}";
    for (int i = 1; i < depth; ++i) json += "]}";
    return json + "}";
}

TEST_F(ContentTest, NestingHasADepthLimitWithAClearError) {
    // Tests both sides of the border: exactly kMaxDepth levels load, and one more is refused. The
    // message spells out 64, so changing the constant means changing the expected text too.
    Write("templates/deep.json", NestedTemplate(platform::TreeBuilder::kMaxDepth));
    EXPECT_EQ(ErrorOf("deep"), "");
    Write("templates/deeper.json", NestedTemplate(platform::TreeBuilder::kMaxDepth + 1));
    EXPECT_NE(ErrorOf("deeper").find("field 'children': objects nest deeper than 64 levels"), std::string::npos)
        << ErrorOf("deeper");
    Write("templates/abyss.json", NestedTemplate(100000)); // overflowed the stack once
    EXPECT_NE(ErrorOf("abyss").find("objects nest deeper than 64 levels"), std::string::npos);
    // Templates of templates: t0 starts from t1, which starts from t2, ...
    for (int i = 0; i < 40; ++i)
        Write("templates/t" + std::to_string(i) + ".json",
              i == 39 ? std::string(R"({"root": {"name": "end"}})")
                      : R"({"root": {"name": "c", "template": "t)" + std::to_string(i + 1) + R"("}})");
    EXPECT_NE(ErrorOf("t0").find("templates nest inside each other more than 16 deep"), std::string::npos) << ErrorOf("t0");
    // t30 to t39 is a chain of ten templates, within the limit of 16, so it loads even though the
    // chain of forty from t0 has just been refused.
    EXPECT_EQ(ErrorOf("t30"), "");
}

TEST_F(ContentTest, RecordsKeepDefaultsAndResolveEachOtherAfterLoading) {
    Write("records/shelves/tall.json", R"({"kinds": ["book", "jar"]})");
    Write("records/kinds/book.json", R"({"weight": 4})");
    Write("records/kinds/jar.json", R"({"title": "Jar"})");
    // "ghost" exists nowhere, so this shelf is the single problem, and it must not keep the tall
    // shelf from loading.
    Write("records/shelves/broken.json", R"({"kinds": ["ghost"]})");
    std::vector<std::string> problems = library_.LoadRecords();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("records/shelves/broken.json"), std::string::npos);
    EXPECT_NE(problems[0].find("no record with id \"ghost\""), std::string::npos);
    const Shelf* tall = library_.FindRecord<Shelf>("tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_FLOAT_EQ(tall->chance, 0.5f);
    // The kinds keep the order of the JSON list: index 0 is the book and index 1 the jar.
    EXPECT_EQ(tall->kinds[0]->weight, 4);
    EXPECT_EQ(tall->kinds[0]->title, "none");
    EXPECT_EQ(tall->kinds[1]->title, "Jar");
}

// A record's templates are read once every record is in, so a room that
// holds a nested template naming a record gets that record.
TEST_F(ContentTest, TemplatesNamedByRecordsSeeRecordsLoadedAfterThem) {
    Write("records/plans/attic.json", R"({"room": "room"})");
    Write("records/plans/broken.json", R"({"room": "nowhere"})");
    Write("records/kinds/book.json", R"({"weight": 4})");
    Write("templates/shelf.json", R"({"root": {"name": "Shelf", "components": [{"type": "KindHolder", "kind": "book"}]}})");
    Write("templates/room.json", R"({"root": {"name": "Room", "children": [{"template": "shelf"}]}})");
    std::vector<std::string> problems = library_.LoadRecords();
    ASSERT_EQ(problems.size(), 1u);
    // For a record, the message puts the name of the record kind, here 'plans', where a template's
    // message has the component type.
    EXPECT_NE(problems[0].find("records/plans/broken.json: component 'plans', field 'room': no template named \"nowhere\""),
              std::string::npos)
        << problems[0];
    const Plan* attic = library_.FindRecord<Plan>("attic");
    ASSERT_NE(attic, nullptr);
    ASSERT_NE(attic->room.get(), nullptr);
    GameObject& room = engine_.Instantiate(*attic->room.get());
    // The nested template is given no name in room.json, so the child carries the name of its own
    // root, Shelf.
    const Kind* kind = room.FindChild("Shelf")->GetComponent<KindHolder>()->kind.get();
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->weight, 4);
}

// Files parsed ahead on a worker while the window is made give the same
// records, the same problems (naming file and field) and the same scene as
// files read when asked for; each is taken once, later reads go to the disk.
TEST_F(ContentTest, FilesReadAheadReadAsFilesReadWhenAskedFor) {
    Write("records/kinds/book.json", R"({"weight": 4})");
    Write("records/kinds/torn.json", R"({"weight": )");
    // Wrong in its chance field, and it also names the torn record. The test expects two problems
    // in all, so the reference to torn must not be listed as a third.
    Write("records/shelves/tall.json", R"({"kinds": ["book", "torn"], "chance": "often"})");
    Write("templates/lamp.json", R"({"root": {"name": "Lamp", "children": [{"template": "bulb"}]}})");
    Write("templates/bulb.json", R"({"root": {"name": "Bulb", "components": [{"type": "Marker", "count": 9}]}})");
    Write("templates/cracked.json", R"({"root": {"name": "C", "components": [{"type": "Marker", "count": "x"}]}})");
    Write("scenes/menu.json", R"({"objects": [{"name": "Hall", "children": [{"template": "lamp"}, {"template": "cracked"},
        {"template": "../outside"}]}]})");

    // What one run leaves behind, held by value so that two runs can be compared after their
    // libraries are gone.
    struct Read {
        std::vector<std::string> problems;
        std::vector<std::string> logged;
        int bulbCount = 0;
    };
    // Does one complete load with a library of its own on the same folder. The two runs differ
    // only in the flag, so any difference in their results comes from reading ahead.
    auto read = [this](bool ahead) {
        // The capture has to begin anew in each run; lines left from the first would otherwise
        // appear in the second list and the comparison would fail.
        platform::Log::StartCapture();
        ContentLibrary library(dir_.string());
        library.RegisterRecordKind<Kind>("kinds");
        library.RegisterRecordKind<Shelf>("shelves");
        ContentLibrary::SetInstance(&library);
        if (ahead) library.ReadFilesAhead("menu");
        Read out;
        out.problems = library.LoadRecords();
        // The scene function refers to the local library, so scene 0 may be loaded only during
        // this call. The second run registers the same index with its own library.
        engine_.RegisterScene(0, "menu", [&library](platform::Scene& s) { library.BuildScene("menu", s); });
        engine_.LoadSceneNow(0);
        // The hall holds a cracked template, so the scene is refused; the lamp was read all the same.
        GameObject& lamp = engine_.Instantiate(library.GetTemplate("lamp"));
        // Without a Bulb the count stays 0 and the checks for 9 fail, instead of the test crashing
        // on a null pointer.
        if (GameObject* bulb = lamp.FindChild("Bulb")) out.bulbCount = bulb->GetComponent<Marker>()->count;
        for (const auto& line : platform::Log::Captured()) out.logged.push_back(line.text);
        // Points the shared instance back to the fixture's library before the local one is
        // destroyed on return.
        ContentLibrary::SetInstance(&library_);
        return out;
    };
    const Read asked = read(false);
    const Read ahead = read(true);
    EXPECT_EQ(ahead.problems, asked.problems);
    EXPECT_EQ(ahead.logged, asked.logged);
    EXPECT_EQ(ahead.bulbCount, 9);
    EXPECT_EQ(asked.bulbCount, 9);
    EXPECT_TRUE(std::any_of(asked.logged.begin(), asked.logged.end(), [](const std::string& line) {
        return line.find("templates/cracked.json: object 'C', component 'Marker', field 'count'") != std::string::npos;
    }));
    ASSERT_EQ(asked.problems.size(), 2u);
    EXPECT_NE(asked.problems[0].find("records/kinds/torn.json: malformed JSON"), std::string::npos) << asked.problems[0];
    EXPECT_NE(asked.problems[1].find("records/shelves/tall.json: component 'shelves', field 'chance'"), std::string::npos)
        << asked.problems[1];

    ContentLibrary library(dir_.string());
    library.RegisterRecordKind<Kind>("kinds");
    library.ReadFilesAhead("menu");
    EXPECT_EQ(library.ReadJsonFile("records/kinds/book.json")["weight"], 4);
    Write("records/kinds/book.json", R"({"weight": 5})");
    EXPECT_EQ(library.ReadJsonFile("records/kinds/book.json")["weight"], 5);

    // A scene nested far deeper than any template is parsed ahead without
    // following it all the way down, and refused when asked for as before.
    Write("scenes/menu.json", "{\"objects\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    ContentLibrary deep(dir_.string());
    deep.ReadFilesAhead("menu");
    // The brackets balance, so this is valid JSON and plain reading returns its outer object. No
    // scene is built from it here.
    EXPECT_TRUE(deep.ReadJsonFile("scenes/menu.json").is_object());
}

TEST_F(ContentTest, SceneFileBuildsObjectsThatWakeBeforeAnyStart) {
    Write("templates/lamp.json", R"({"root": {"name": "Lamp", "components": [{"type": "Marker"}]}})");
    // In a scene file a path starts at the scene's top objects, hence "House/Lamp", and Lamp is
    // the name taken from the template's root.
    Write("scenes/run.json", R"({"format": 1, "objects": [
        {"name": "House", "children": [{"template": "lamp"}]},
        {"name": "Player", "components": [{"type": "Marker", "target": "House/Lamp"}]}]})");
    engine_.RegisterScene(1, "run", [this](platform::Scene& s) { library_.BuildScene("run", s); });
    engine_.LoadSceneNow(1);
    // Asks the engine for the active scene, since scene_ was set once to the fixture's empty scene
    // and loading does not update it.
    GameObject* player = engine_.activeScene().Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<Marker>()->target.get(), engine_.activeScene().Find("House/Lamp"));
}

TEST_F(ContentTest, ASceneThatCannotBeReadIsRefusedWithItsMessage) {
    Write("scenes/run.json", R"({"objects": [{"name": "P", "components": [{"type": "Marker", "count": 1.5}]}]})");
    engine_.RegisterScene(1, "run", [this](platform::Scene& s) { library_.BuildScene("run", s); });
    engine_.LoadSceneNow(1);
    EXPECT_TRUE(platform::Log::Contains("scenes/run.json: object 'P', component 'Marker', field 'count'",
                                        platform::LogLevel::Error));
    // The message alone is not enough: no half-built P may be left in the scene after the refusal.
    EXPECT_TRUE(engine_.activeScene().roots().empty());
}

TEST_F(ContentTest, AnUnknownMemberIsAWarningAndTheRestIsRead) {
    Write("templates/lamp.json",
          R"({"root": {"name": "L", "components": [{"type": "Marker", "colour": 1, "count": 7, "glow": true}]}})");
    // CheckAll lists warnings together with errors, so both stray members are in the result
    // although the template remains usable.
    std::vector<std::string> problems = library_.CheckAll();
    ASSERT_EQ(problems.size(), 2u) << "both stray members, not only the first";
    EXPECT_NE(problems[0].find("field 'colour'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("field 'glow'"), std::string::npos) << problems[1];
    EXPECT_TRUE(platform::Log::Contains("templates/lamp.json: object 'L', component 'Marker', field 'colour': unknown field",
                                        platform::LogLevel::Warning));
    EXPECT_EQ(ErrorOf("lamp"), "");
    // count stands between the two stray members in the file, so reading has to carry on past the
    // first of them.
    EXPECT_EQ(library_.GetTemplate("lamp").root().GetComponent<Marker>()->count, 7);
}

// A file with many faults tells them all at once, not the first one only;
// what cannot be read is still refused whole, and a stray key of an object
// is only a warning, like a stray member.
TEST_F(ContentTest, TheCheckListsEveryProblemOfAFile) {
    Write("templates/lamp.json", R"({"root": {"name": "L", "colour": 2, "rotation": "x",
        "components": [{"type": "Marker", "count": "x", "side": "left"}, {"type": "Nope"}, {"type": "Marker", "count": 3}],
        "children": [{"name": "C", "template": "gone"}, {"name": "D", "components": [{"type": "Marker", "target": "Gone"}]},
                     {"name": "E", "shade": 1}]}})");
    Write("templates/plain.json", R"({"root": {"name": "P", "hue": 1, "children": [{"name": "Q"}]}})");
    Write("records/kinds/heavy.json", R"({"weight": "lots", "title": 3})");
    Write("scenes/run.json", R"({"objects": [{"name": "A", "rotation": "x"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
    // CheckAll loads the records as well, which is why the lookup of "heavy" further down needs no
    // LoadRecords call.
    const std::vector<std::string> problems = library_.CheckAll();
    const char* const expected[] = {
        "records/kinds/heavy.json: component 'kinds', field 'weight'",
        "records/kinds/heavy.json: component 'kinds', field 'title'",
        "templates/lamp.json: object 'L', field 'rotation'",
        "templates/lamp.json: object 'L', component 'Marker', field 'count'",
        "templates/lamp.json: object 'L', component 'Marker', field 'side'",
        "templates/lamp.json: object 'L', component 'Nope', field 'type'",
        "templates/lamp.json: object 'L/C', field 'template': template \"gone\" cannot be used",
        "templates/lamp.json: object 'L/D', component 'Marker', field 'target'",
        "templates/lamp.json: object 'L', field 'colour': unknown key of an object (ignored)",
        "templates/lamp.json: object 'L/E', field 'shade': unknown key of an object (ignored)",
        "templates/plain.json: object 'P', field 'hue': unknown key of an object (ignored)",
        "scenes/run.json: object 'A', field 'rotation'",
        "scenes/run.json: object 'B', component 'Nope', field 'type'",
    };
    std::string all;
    for (const std::string& problem : problems) all += problem + "\n";
    // The total and the single match for each text work together: every expected problem is there
    // once, and nothing else is. The order is left open, and the full list is printed when the
    // check fails.
    EXPECT_EQ(problems.size(), std::size(expected)) << all;
    for (const char* text : expected) {
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(text) != std::string::npos; }),
                  1)
            << text << "\n" << all;
    }
    // One unreadable field is enough to drop the whole record; it is not kept with defaults in
    // place of the bad values.
    EXPECT_EQ(library_.FindRecord<Kind>("heavy"), nullptr);
    EXPECT_NE(ErrorOf("lamp"), "");
    // A stray key is only a warning, so plain still loads, and its child Q, written after that
    // key, is there.
    EXPECT_EQ(ErrorOf("plain"), "");
    EXPECT_NE(library_.GetTemplate("plain").root().FindChild("Q"), nullptr);
    EXPECT_TRUE(platform::Log::Contains("templates/plain.json: object 'P', field 'hue': unknown key of an object",
                                        platform::LogLevel::Warning));
}

TEST_F(ContentTest, CheckAllReportsEveryBadFileAndRunsValidators) {
    Write("templates/good.json", R"({"root": {"name": "G"}})");
    Write("templates/bad.json", R"({"root": {"name": "B", "components": [{"type": "Nope"}]}})");
    // The scene itself is well formed but uses the bad template, so it is expected to be reported
    // under its own name as well.
    Write("scenes/menu.json", R"({"objects": [{"template": "bad"}]})");
    // A validator adds to the same list that CheckAll returns. Its entry is expected last, after
    // those for templates and scenes.
    library_.AddValidator([](ContentLibrary&, std::vector<std::string>& problems) { problems.push_back("rule broken"); });
    std::vector<std::string> problems = library_.CheckAll();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("templates/bad.json"), std::string::npos);
    EXPECT_NE(problems[1].find("scenes/menu.json"), std::string::npos);
    EXPECT_EQ(problems[2], "rule broken");
}

} // namespace
} // namespace quillmere::testing
