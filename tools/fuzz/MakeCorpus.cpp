// Writes the starting corpus of every fuzz target from what ships: the content
// under data/, the game's action set, save records and command lines like the
// ones the game writes and takes, and the bot's recordings of whole runs.
//
//   qm_fuzz_corpus OUT_DIR DATA_DIR [RECORDING...]
#include "player/InputMaster.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, without an error. Binary mode keeps the
// bytes as they are on disk.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folders are made first, as an ofstream creates none. An existing file of the same name is
// replaced.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Turns a relative path into a single file name: records/levels/manor.json becomes
// records_levels_manor.json.
std::string Flat(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// Every JSON file gives one content_file seed and is also added to a bundle for its folder.
// Bundles are written only after the walk, once all their files have been met.
void ContentSeeds(const fs::path& out, const fs::path& data) {
    std::map<std::string, std::string> bundles; // group -> bundle text
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string relative = fs::relative(entry.path(), data).generic_string();
        const std::string text = ReadAll(entry.path());
        Write(out / "content_file" / Flat(relative), relative + "\n" + text);
        // The group is what stands before the second slash: records/levels/manor.json falls under
        // records/levels. With a single slash the second search finds nothing and the whole path
        // is the group, so such a file gets a bundle of its own.
        const std::string group = relative.substr(0, relative.find('/', relative.find('/') + 1));
        // The closing newline is needed: SplitBundle finds the next file by a newline followed by
        // the marker, so a text without a final newline would otherwise run into the next header.
        const std::string section = "=== " + relative + "\n" + text + "\n";
        bundles[group] += section;
        if (relative.rfind("records/", 0) == 0) bundles["records-all"] += section;
    }
    for (const auto& [group, bundle] : bundles) Write(out / "content_folder" / Flat(group), bundle);
}

// The records range from ordinary ones to the largest 32-bit integer, negative values, a null
// where a list belongs and an unknown key. They are written as record0 to record5.
void SaveRecordSeeds(const fs::path& out) {
    const char* records[] = {
        "",
        "{}",
        R"({"shadowSalt":0,"ownedPerks":[],"ownedDocs":[],"additionalPerkSlot":false,"ownedAchivments":[]})",
        R"({"shadowSalt":120,"ownedPerks":[0,3],"ownedDocs":[1,2,5],"additionalPerkSlot":true,"ownedAchivments":[0,4,9]})",
        R"({"shadowSalt":2147483647,"ownedPerks":[-1],"ownedDocs":[],"additionalPerkSlot":false,"ownedAchivments":[]})",
        R"({"shadowSalt":-5,"ownedPerks":null,"unknown":{"a":[1,2]}})",
    };
    int i = 0;
    for (const char* record : records) Write(out / "save_record" / ("record" + std::to_string(i++)), record);
}

void CommandLineSeeds(const fs::path& out, const fs::path& data) {
    std::vector<std::vector<std::string>> lines = {
        {"--headless", "--scene", "run", "--level", "manor", "--seed", "1", "--frames", "600", "--prefs", "/tmp/p.sqlite"},
        {"--check"},
        {"--version"},
        {"--help"},
        {"--summon", "Hunter@2.5", "--summon", "Pope", "--scene", "run", "--level", "tower"},
        {"--record", "/tmp/r.txt", "--stats", "--mobile", "--screenshot", "/tmp/s.png"},
        {"--data", data.string(), "--scene", "menu"},
        {"--replay", "/dev/null", "--headless"},
    };
    const fs::path shots = data.parent_path() / "docs" / "gallery" / "shots";
    if (fs::is_directory(shots)) {
        for (const auto& entry : fs::directory_iterator(shots)) {
            std::istringstream in(ReadAll(entry.path()));
            std::string line;
            // Declared once per file, so the words of all its lines form one command line. Words
            // split at white space only; quotes have no effect.
            std::vector<std::string> words;
            while (std::getline(in, line)) {
                if (line.empty() || line[0] == '#') continue;
                std::istringstream split(line);
                for (std::string w; split >> w;) words.push_back(w);
            }
            lines.push_back(words);
        }
    }
    int i = 0;
    for (const auto& words : lines) {
        std::string joined;
        // A NUL byte ends every word, the last one included, so words may hold spaces: "--check"
        // takes eight bytes.
        for (const std::string& w : words) joined += w + '\0';
        Write(out / "command_line" / ("line" + std::to_string(i++)), joined);
    }
}

// Recordings start at the third argument. Only the file name is kept, so of two recordings with
// the same name the later one stays.
void ReplaySeeds(const fs::path& out, int argc, char** argv) {
    Write(out / "replay" / "keys", "# quillmere input recording 1: frame device/control value\n0 Game/seed 42\n"
                                   "1 Game/frameTime 0.0173\n1 Keyboard/w 1\n30 Keyboard/w 0\n31 Keyboard/e 1\n"
                                   "34 Keyboard/e 0\n40 Gamepad/leftStick 0.5,-0.25\n41 Mouse/position 640,360\n"
                                   "42 Mouse/leftButton 1\n44 Mouse/leftButton 0\n50 Game/focus 0\n60 Game/focus 1\n");
    for (int i = 3; i < argc; ++i) Write(out / "replay" / fs::path(argv[i]).filename(), ReadAll(argv[i]));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qm_fuzz_corpus OUT_DIR DATA_DIR [RECORDING...]\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path data = argv[2];
    ContentSeeds(out, data);
    SaveRecordSeeds(out);
    Write(out / "action_set" / "InputMaster.json", std::string(quillmere::InputMaster::Json()));
    CommandLineSeeds(out, data);
    ReplaySeeds(out, argc, argv);
    return 0;
}
