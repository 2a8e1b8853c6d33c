/*
 * Turns the JSON files under the data folder into records, templates and scene trees, gathering a
 * file's problems so that one reading can report several. ReadFilesAhead parses files on a worker;
 * ReadJsonFile hands out those results or parses on the spot. LoadRecords fills the record stores
 * and then resolves the references between them. GetTemplate builds a template on first use and
 * keeps it, while BuildScene builds all trees of a scene before the engine gets them.
 * ReadFilesAhead takes its folders from recordOrder_, so it covers only the record kinds known
 * when it is called.
 */
#include "platform/content/ContentLibrary.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Worker.h"
#include "platform/content/TreeBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace quillmere::platform {

namespace {

// Not owned: SetInstance sets it, and the destructor of the library it points to clears it.
ContentLibrary* g_library = nullptr;

/// Names from content address files under data/; they must stay inside it.
bool IsSafeContentName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    fs::path path(name);
    // Whole path parts are compared, so "rooms/../x" is refused while "rooms/a..b" passes.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

void CheckFormat(const Json& doc, const std::string& file) {
    if (!doc.is_object()) throw ContentError(file, "", "", "", "expected a JSON object at the top");
    // A document without "format" is accepted; 1.0 is refused, being no integer in JSON terms
    // here.
    if (doc.contains("format") && (!doc["format"].is_number_integer() || doc["format"].get<int>() != 1))
        throw ContentError(file, "", "", "format", "unsupported format version (this game reads format 1)");
}

std::vector<std::string> JsonFilesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;
    // The entries are under folder: the name is the rest of the path (no
    // fs::relative, which asks the file system about every part of both).
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // "templates/rooms/hall.json" listed under "templates" gives "rooms/hall", with
            // forward slashes on every platform.
            names.push_back(entry.path().lexically_relative(folder).replace_extension("").generic_string());
        }
    }
    // Directory order is unspecified; sorting makes the load order and the order of reported
    // problems repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Uses nothing but its arguments, so it can run on the worker as well as on the caller's thread.
Json ParseJsonFile(const std::string& dataDir, const std::string& relativePath) {
    if (!IsSafeContentName(relativePath)) throw ContentError(relativePath, "", "", "", "not a file name under data/");
    std::ifstream in(fs::path(dataDir) / relativePath, std::ios::binary);
    if (!in) throw ContentError(relativePath, "", "", "", "cannot open the file");
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // An empty file, or a size of -1 from a failed tellg, leaves the text empty, which the parser
    // then reports as malformed.
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        // Drops the zero bytes left at the end when fewer bytes were read than the size promised.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    try {
        return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& error) { // a syntax error, or a number too large for a double
        throw ContentError(relativePath, "", "", "", std::string("malformed JSON: ") + error.what());
    }
}

/// Every template name a parsed scene or template names ("template": "name"
/// anywhere in it), in the order met. A document nested deeper than any
/// template could be is not followed down (the loader reports it when the
/// file is asked for): a file of a million brackets must not run the
/// worker's stack out.
void TemplatesNamedIn(const Json& node, std::vector<std::string>& names, int depth = 0) {
    constexpr int kDeepest = 256;
    if (depth > kDeepest) return;
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // A string under "template" is taken as a name; a value of another kind under that key
            // is searched like the rest.
            if (it.key() == "template" && it.value().is_string()) names.push_back(it.value().get<std::string>());
            else TemplatesNamedIn(it.value(), names, depth + 1);
        }
    } else if (node.is_array()) {
        for (const Json& item : node) TemplatesNamedIn(item, names, depth + 1);
    }
}

} // namespace

const Prototype* TemplateRef::get() const {
    // Only a successful lookup is remembered. After a failure each later call looks again, and
    // FindTemplate counts and logs the failure again.
    if (!prototype && !name.empty()) {
        ContentLibrary* from = library ? library : (ContentLibrary::HasInstance() ? &ContentLibrary::Instance() : nullptr);
        if (from) prototype = from->FindTemplate(name);
    }
    return prototype;
}

void FieldCodec<TemplateRef>::Read(TemplateRef& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = TemplateRef();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected the name of a template");
    out.name = j.get<std::string>();
    // An earlier lookup must not answer for the new name; the library is kept so that get() can
    // look the name up later.
    out.prototype = nullptr;
    out.library = ctx.library;
    if (!ctx.library) return;
    if (ctx.library->templatesLoading_.count(out.name)) return; // names itself: looked up on first use
    if (ctx.library->loadingRecords_) {
        // A record's templates (a level's rooms) are read on first use, once
        // every record they name in turn has been resolved; only check now
        // that the template is there.
        std::error_code error; // a name too long for the file system names no template
        // Templates already built, including those from AddTemplate, which may have no file, pass
        // before the disk is asked.
        if (!ctx.library->templates_.count(out.name) &&
            (!IsSafeContentName(out.name) ||
             !fs::is_regular_file(fs::path(ctx.library->dataDir_) / "templates" / (out.name + ".json"), error)))
            ctx.Fail("no template named \"" + out.name + "\"");
        return;
    }
    // The template's own problem is put inside a failure of this field, so the text names both
    // places.
    try {
        out.prototype = &ctx.library->GetTemplate(out.name);
    } catch (const ContentError& error) {
        ctx.Fail("template \"" + out.name + "\" cannot be used: " + error.what());
    }
}

// False means that no file is being read and the error was not kept, so the caller still has to
// deal with it.
bool GatherContentProblem(ContentLibrary* library, const ContentError& error) {
    return library && library->Gather(error);
}

// gathered_ is a stack with one list for each ReadingFile under way. The last list belongs to the
// innermost file, such as a template read in the middle of a scene.
bool ContentLibrary::Gather(const ContentError& error) {
    if (gathered_.empty()) return false;
    gathered_.back().push_back(error);
    return true;
}

// Opens a list for this file, runs read, and takes the list off again on every way out, so that an
// outer file's list is on top afterwards. Gathered problems make it throw even when read returned
// normally.
void ContentLibrary::ReadingFile(const std::function<void()>& read) {
    gathered_.emplace_back();
    std::vector<ContentError> problems;
    try {
        read();
    } catch (const ContentError& error) {
        problems = std::move(gathered_.back());
        gathered_.pop_back();
        // The error that ended the reading comes after those gathered before it.
        problems.push_back(error);
    } catch (...) {
        gathered_.pop_back();
        throw;
    }
    // Empty here means that read did not throw; what it gathered is still on the stack.
    if (problems.empty()) {
        problems = std::move(gathered_.back());
        gathered_.pop_back();
    }
    if (problems.empty()) return;
    std::vector<std::string> more;
    // Flattens the rest into texts: A and B gathered, then C thrown with a further D, gives A with
    // B, C and D as its further problems.
    for (std::size_t i = 1; i < problems.size(); ++i) {
        for (std::string& text : problems[i].All()) more.push_back(std::move(text));
    }
    throw problems.front().WithMore(std::move(more));
}

void LoadContext::Warn(const std::string& message) const {
    // Without a library there is nowhere to keep a warning, so it counts as a failure.
    if (!library) Fail(message);
    library->Warn(ContentError::Format(file, object, component, field, message));
}

void ContentLibrary::Warn(const std::string& text) {
    Log::Warning(text);
    // Kept as well as logged, so that LoadRecords and CheckAll can return the warnings added
    // during their own run.
    warnings_.push_back(text);
}

ContentLibrary::ContentLibrary(std::string dataDir) : dataDir_(std::move(dataDir)) {}

ContentLibrary::~ContentLibrary() {
    // Destroying a library that is not the current instance leaves the instance alone.
    if (g_library == this) g_library = nullptr;
}

// Needs an instance to be set; ask HasInstance first.
ContentLibrary& ContentLibrary::Instance() { return *g_library; }
bool ContentLibrary::HasInstance() { return g_library != nullptr; }
void ContentLibrary::SetInstance(ContentLibrary* library) { g_library = library; }

Json ContentLibrary::ReadJsonFile(const std::string& relativePath) const {
    // Waits for the worker if it is still busy. get() leaves the future invalid, so this happens
    // once for each ReadFilesAhead.
    if (parsing_.valid()) parsed_ = parsing_.get();
    if (auto it = parsed_.find(relativePath); it != parsed_.end()) {
        // Each result is handed out once and removed; reading the same file again goes to the
        // disk.
        ParsedFile file = std::move(it->second);
        parsed_.erase(it);
        // What went wrong on the worker is thrown here, to the caller that asked for this file.
        if (file.error) std::rethrow_exception(file.error);
        return std::move(file.doc);
    }
    return ParseJsonFile(dataDir_, relativePath);
}

void ContentLibrary::ReadFilesAhead(const std::string& scene) {
    // Takes over an earlier worker's results before its future is replaced.
    if (parsing_.valid()) parsed_ = parsing_.get();
    std::vector<std::string> folders;
    for (const std::type_index& kind : recordOrder_) {
        if (!records_.at(kind)->folder.empty()) folders.push_back(records_.at(kind)->folder);
    }
    // The worker is given copies: it touches nothing of the library's.
    auto work = [dataDir = dataDir_, folders = std::move(folders), scene]() {
        ParsedFiles files;
        auto parse = [&](const std::string& file) -> const ParsedFile& {
            ParsedFile& parsed = files[file];
            try {
                parsed.doc = ParseJsonFile(dataDir, file);
            } catch (...) {
                // A failure is kept with its file and surfaces only if that file is asked for. Its
                // doc stays null, so no template names are found in it.
                parsed.error = std::current_exception();
            }
            return parsed;
        };
        for (const std::string& folder : folders) {
            for (const std::string& id : JsonFilesUnder(fs::path(dataDir) / "records" / folder))
                parse("records/" + folder + "/" + id + ".json");
        }
        std::vector<std::string> templates;
        // The search starts from the scene alone: templates named only by records are not read
        // ahead.
        TemplatesNamedIn(parse("scenes/" + scene + ".json").doc, templates);
        while (!templates.empty()) {
            const std::string file = "templates/" + templates.back() + ".json";
            templates.pop_back();
            // Skipping files already parsed also ends circles: if a names b and b names a, the
            // second a is dropped.
            if (files.count(file)) continue;
            TemplatesNamedIn(parse(file).doc, templates);
        }
        return files;
    };
    // Without a thread (the browser build has none) each file is read when it is asked for.
    if (auto started = StartOnWorker(work)) parsing_ = std::move(*started);
}

// Records ----------------------------------------------------------------------

std::vector<std::string> ContentLibrary::LoadRecords() {
    // Works in two passes, because a record may refer to one that is loaded later: first every
    // file is read and its references are noted, then they are resolved. A bad file costs only its
    // own record.
    std::vector<std::string> problems;
    const std::size_t warnedBefore = warnings_.size();
    loadingRecords_ = true;
    pendingRecordRefs_.clear();
    for (const std::type_index& kind : recordOrder_) {
        RecordStoreBase& store = *records_.at(kind);
        if (store.folder.empty()) continue;
        for (const std::string& id : JsonFilesUnder(fs::path(dataDir_) / "records" / store.folder)) {
            std::string file = "records/" + store.folder + "/" + id + ".json";
            // A record that fails is thrown away: references it read so far
            // must not be resolved into it afterwards.
            const std::size_t pendingBefore = pendingRecordRefs_.size();
            try {
                ReadingFile([&] {
                    Json doc = ReadJsonFile(file);
                    CheckFormat(doc, file);
                    store.LoadFile(*this, id, file, doc);
                });
            } catch (const ContentError& error) {
                // With 5 references waiting before this file and 2 added by it, the list goes back
                // to 5.
                pendingRecordRefs_.resize(pendingBefore);
                for (std::string& text : error.All()) problems.push_back(std::move(text));
            }
        }
    }
    // From here on, reading a TemplateRef builds its template at once again instead of only
    // checking that it exists.
    loadingRecords_ = false;
    for (PendingRecordRef& pending : pendingRecordRefs_) {
        if (!pending.resolve()) {
            LoadContext& c = pending.context;
            problems.push_back(ContentError::Format(c.file, c.object, c.component, c.field,
                                                    "no record with id \"" + pending.id + "\""));
        }
    }
    pendingRecordRefs_.clear();
    // Counted and logged before the warnings are added: those are no failures, and Warn has
    // already logged them.
    failures_ += problems.size();
    for (const std::string& problem : problems) Log::Error(problem);
    problems.insert(problems.end(), warnings_.begin() + static_cast<std::ptrdiff_t>(warnedBefore), warnings_.end());
    return problems;
}

// Templates --------------------------------------------------------------------

const Prototype& ContentLibrary::GetTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
    std::string file = "templates/" + name + ".json";
    // templatesLoading_ holds the chain being built right now: if a contains b and b contains a,
    // the second request for a ends here instead of recursing without end.
    if (templatesLoading_.count(name)) throw ContentError(file, "", "", "", "the template contains itself");
    // Each template in a chain of templates made of templates adds its own depth.
    if (templatesLoading_.size() >= kMaxTemplateNesting)
        throw ContentError(file, "", "", "", "templates nest inside each other more than " +
                                                 std::to_string(kMaxTemplateNesting) + " deep");
    templatesLoading_.insert(name);
    std::unique_ptr<GameObject> root;
    try {
        root = ReadTemplateFile(name);
    } catch (...) {
        // A name left behind would make the next try report that the template contains itself. A
        // failure is not remembered, so that try reads the file again.
        templatesLoading_.erase(name);
        throw;
    }
    templatesLoading_.erase(name);
    auto prototype = std::make_unique<Prototype>(name, std::move(root));
    const Prototype& ref = *prototype;
    // Stored only once it is complete. The prototype has its own allocation, so the reference
    // taken before the move stays good.
    templates_[name] = std::move(prototype);
    return ref;
}

// For callers that can go on without the template: the error is logged and null returned. It adds
// one to failures_ however many problems the file had.
const Prototype* ContentLibrary::FindTemplate(const std::string& name) {
    try {
        return &GetTemplate(name);
    } catch (const ContentError& error) {
        ++failures_;
        for (const std::string& text : error.All()) Log::Error(text);
        return nullptr;
    }
}

const Prototype& ContentLibrary::AddTemplate(const std::string& name, std::unique_ptr<GameObject> root) {
    auto prototype = std::make_unique<Prototype>(name, std::move(root));
    const Prototype& ref = *prototype;
    // Replaces and destroys a template already kept under this name, so pointers and references to
    // the old one must no longer be used.
    templates_[name] = std::move(prototype);
    return ref;
}

// New names wait behind the earlier ones: with a and b waiting, stored as b, a, adding c and d
// gives d, c, b, a, and they come off as a, b, c, d.
void ContentLibrary::ReadAhead(const std::vector<std::string>& names) {
    // Kept in reverse so that the next one comes off the end.
    readAhead_.insert(readAhead_.begin(), names.rbegin(), names.rend());
}

// Tries at most one template per call, so that the work can be spread out. True means that one was
// tried, even if it failed; false means that none is left.
bool ContentLibrary::ReadAheadNext() {
    while (!readAhead_.empty()) {
        const std::string name = std::move(readAhead_.back());
        readAhead_.pop_back();
        if (name.empty() || templates_.count(name)) continue;
        try {
            GetTemplate(name).PlanCopies();
        } catch (const ContentError&) {
            // Reported where the template is used.
        }
        return true;
    }
    return false;
}

std::unique_ptr<GameObject> ContentLibrary::ReadTemplateFile(const std::string& name) {
    std::string file = "templates/" + name + ".json";
    std::unique_ptr<GameObject> root;
    ReadingFile([&] {
        Json doc = ReadJsonFile(file);
        CheckFormat(doc, file);
        if (!doc.contains("root")) throw ContentError(file, "", "", "root", "a template needs a \"root\" object");
        TreeBuilder builder(*this, file);
        root = builder.Build(doc["root"], "");
        // References are resolved only after the whole tree is built, since one may point to an
        // object that comes later in the file.
        TemplateRefResolver resolver(*root);
        builder.ResolveAll(resolver);
    });
    return root;
}

// Scenes -----------------------------------------------------------------------

namespace {

// Needs no Scene, so that CheckAll can build the trees just to find their problems. If any problem
// was gathered, ReadingFile throws and the trees built so far are freed.
std::vector<std::unique_ptr<GameObject>> BuildSceneTrees(ContentLibrary& library, const std::string& name) {
    std::string file = "scenes/" + name + ".json";
    std::vector<std::unique_ptr<GameObject>> roots;
    library.ReadingFile([&] {
        Json doc = library.ReadJsonFile(file);
        CheckFormat(doc, file);
        if (!doc.contains("objects") || !doc["objects"].is_array())
            throw ContentError(file, "", "", "objects", "a scene needs a list of \"objects\"");
        TreeBuilder builder(library, file);
        // Plain pointers for the resolver; roots owns the objects, and moving a unique_ptr does
        // not move its object.
        std::vector<GameObject*> raw;
        for (const Json& node : doc["objects"]) {
            // A root that gives null is passed over and the next ones are still built, so one
            // check can report problems from several of them.
            if (std::unique_ptr<GameObject> root = builder.BuildGoingOn(node, "")) {
                raw.push_back(root.get());
                roots.push_back(std::move(root));
            }
        }
        SceneRefResolver resolver(raw);
        builder.ResolveAll(resolver);
    });
    return roots;
}

} // namespace

void ContentLibrary::BuildScene(const std::string& name, Scene& scene) {
    // Every tree is finished before the first is adopted, so a scene file with problems throws
    // while the scene is still untouched.
    std::vector<std::unique_ptr<GameObject>> roots = BuildSceneTrees(*this, name);
    for (auto& root : roots) scene.engine().Adopt(std::move(root), scene, nullptr, false);
}

// Check ------------------------------------------------------------------------

void ContentLibrary::AddValidator(Validator validator) { validators_.push_back(std::move(validator)); }

std::vector<std::string> ContentLibrary::CheckAll() {
    // A folder with no content at all is a wrong --data, not a clean check.
    if (JsonFilesUnder(fs::path(dataDir_) / "records").empty() && JsonFilesUnder(fs::path(dataDir_) / "templates").empty() &&
        JsonFilesUnder(fs::path(dataDir_) / "scenes").empty())
        return {ContentError::Format(dataDir_, "", "", "",
                                     "no content here (no JSON files under records/, templates/ or scenes/)")};
    std::vector<std::string> problems = LoadRecords();
    // Taken after LoadRecords, whose result already includes its own warnings; an earlier mark
    // would list those twice.
    const std::size_t warnedBefore = warnings_.size();
    for (const std::string& name : JsonFilesUnder(fs::path(dataDir_) / "templates")) {
        try {
            // Unlike FindTemplate this throws, so the problems go into the returned list without
            // being logged or counted.
            GetTemplate(name);
        } catch (const ContentError& error) {
            for (std::string& text : error.All()) problems.push_back(std::move(text));
        }
    }
    for (const std::string& name : JsonFilesUnder(fs::path(dataDir_) / "scenes")) {
        try {
            // The trees are dropped at once; only the problems matter here.
            BuildSceneTrees(*this, name);
        } catch (const ContentError& error) {
            for (std::string& text : error.All()) problems.push_back(std::move(text));
        }
    }
    problems.insert(problems.end(), warnings_.begin() + static_cast<std::ptrdiff_t>(warnedBefore), warnings_.end());
    // Validators run last, when the records and every template that could be built are loaded, and
    // get the list of problems found so far.
    for (const Validator& validator : validators_) validator(*this, problems);
    return problems;
}

} // namespace quillmere::platform
