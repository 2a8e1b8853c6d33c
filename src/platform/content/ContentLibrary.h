#pragma once

#include "platform/content/Fields.h"
#include "platform/content/Prototype.h"
#include "platform/content/References.h"

#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace quillmere::platform {

class Scene;

/// The game's content under data/: records (data/records/<kind>/<id>.json),
/// templates (data/templates/<name>.json) and scenes (data/scenes/<name>.json).
///
/// Records of every registered kind are read at once (LoadRecords), then
/// references between them are resolved. Templates are read on first use and
/// kept. Anything unreadable throws a ContentError that names the file, the
/// object and the field.
class ContentLibrary final {
public:
    explicit ContentLibrary(std::string dataDir);
    ~ContentLibrary();

    /// How many templates may be read inside one another (a template whose
    /// objects start from a template whose objects start from ...).
    static constexpr std::size_t kMaxTemplateNesting = 16;

    /// The library the running game reads (set by the application and tests).
    static ContentLibrary& Instance();
    static bool HasInstance();
    static void SetInstance(ContentLibrary* library);

    const std::string& dataDir() const { return dataDir_; }

    // Records ----------------------------------------------------------------
    /// Declares a record kind read from data/records/<folder>/. T lists its
    /// fields in `static void Describe(FieldSet<T>&)`.
    template <class T>
    void RegisterRecordKind(std::string folder);
    /// Reads every record file of every kind; returns the problems found (one
    /// text per problem). Records that fail are left out.
    std::vector<std::string> LoadRecords();
    template <class T>
    const T* FindRecord(const std::string& id) const;
    /// All records of a kind, ordered by id.
    template <class T>
    std::vector<const T*> Records() const;
    template <class T>
    std::string IdOf(const T* record) const;
    /// Adds a record built in code (tests, and records made at run time).
    template <class T>
    const T* AddRecord(const std::string& id, std::unique_ptr<T> record);

    // Templates --------------------------------------------------------------
    /// The template of that name, read on first use.
    const Prototype& GetTemplate(const std::string& name);
    /// Like GetTemplate, but logs the error and answers null.
    const Prototype* FindTemplate(const std::string& name);
    /// Registers a template built in code (tests).
    const Prototype& AddTemplate(const std::string& name, std::unique_ptr<GameObject> root);
    /// Templates to read before they are first used, while the game has time
    /// to spare (the menu): ReadAheadNext reads them one at a time.
    void ReadAhead(const std::vector<std::string>& names);
    /// Reads the next template asked for by ReadAhead that is not read yet,
    /// with the templates it is made of, and works out how it is copied.
    /// A template that cannot be read is passed over in silence: its first
    /// use reports it, as without reading ahead. False when none is left.
    bool ReadAheadNext();

    // Scenes -----------------------------------------------------------------
    /// Builds the objects of data/scenes/<name>.json into a scene (detached
    /// first, adopted without running hooks; the engine wakes them).
    void BuildScene(const std::string& name, Scene& scene);

    // Whole-content check ----------------------------------------------------
    /// A game rule over the loaded content, reporting problems as texts.
    using Validator = std::function<void(ContentLibrary&, std::vector<std::string>&)>;
    void AddValidator(Validator validator);
    /// Reads every record, template and scene and runs the validators.
    std::vector<std::string> CheckAll();

    /// How many times content could not be read since this library was made:
    /// records refused while loading, templates refused on first use.
    /// Warnings do not count.
    std::size_t failures() const { return failures_; }

    /// A problem that does not stop reading (an unknown member): logged as a
    /// warning, returned by LoadRecords and listed by CheckAll.
    void Warn(const std::string& text);

    /// Reads one file with read: the problems gone on past (LoadContext::
    /// GoOnPast) are gathered, and the file then fails with all of them,
    /// the first as the error thrown and the rest as its more().
    void ReadingFile(const std::function<void()>& read);
    /// A problem of the file being read, gathered; false outside a file.
    bool Gather(const ContentError& error);
    /// The file being read has a problem already (it will fail).
    bool FileHasProblems() const { return !gathered_.empty() && !gathered_.back().empty(); }

    /// Reads a JSON file under the data directory; a parse error names the
    /// file and the position. A file read ahead (ReadFilesAhead) is taken
    /// from there, once.
    Json ReadJsonFile(const std::string& relativePath) const;

    /// Starts reading and parsing, on a worker thread, the files a launch
    /// reads first: every record file of the kinds registered so far, the
    /// scene `scene` and the templates it names (and those they name). Only
    /// the text is read and parsed there; what it means is worked out on
    /// the caller's thread when the file is asked for, with the same errors.
    /// Where no thread can be had (the browser build) it does nothing.
    void ReadFilesAhead(const std::string& scene);

private:
    /// A file parsed ahead: its document, or why it could not be read.
    struct ParsedFile {
        Json doc;
        std::exception_ptr error;
    };
    using ParsedFiles = std::unordered_map<std::string, ParsedFile>;

    struct RecordStoreBase {
        virtual ~RecordStoreBase() = default;
        std::string folder;
        virtual void LoadFile(ContentLibrary& library, const std::string& id, const std::string& file, const Json& node) = 0;
    };
    template <class T>
    struct RecordStore final : RecordStoreBase {
        std::vector<FieldInfo> fields;
        std::map<std::string, std::unique_ptr<T>> byId;
        void LoadFile(ContentLibrary& library, const std::string& id, const std::string& file, const Json& node) override;
    };
    struct PendingRecordRef {
        std::function<bool()> resolve;
        LoadContext context;
        std::string id;
    };

    template <class T>
    RecordStore<T>* Store() const;
    std::unique_ptr<GameObject> ReadTemplateFile(const std::string& name);

    friend class TreeBuilder;
    template <class T, class E>
    friend struct FieldCodec;

    std::string dataDir_;
    std::vector<std::type_index> recordOrder_;
    std::unordered_map<std::type_index, std::unique_ptr<RecordStoreBase>> records_;
    std::vector<PendingRecordRef> pendingRecordRefs_;
    bool loadingRecords_ = false;
    std::unordered_map<std::string, std::unique_ptr<Prototype>> templates_;
    std::set<std::string> templatesLoading_;
    std::vector<std::string> readAhead_; ///< names still to read ahead, the next last
    mutable std::future<ParsedFiles> parsing_; ///< files being parsed ahead on a worker
    mutable ParsedFiles parsed_;               ///< files parsed ahead and not asked for yet
    std::vector<Validator> validators_;
    std::vector<std::string> warnings_;
    std::size_t failures_ = 0;
    std::vector<std::vector<ContentError>> gathered_; ///< one list per file being read (a template inside a scene)
};

// ---------------------------------------------------------------------------

template <class T>
void ContentLibrary::RegisterRecordKind(std::string folder) {
    auto store = std::make_unique<RecordStore<T>>();
    store->folder = std::move(folder);
    FieldSet<T> fields;
    T::Describe(fields);
    store->fields = std::move(fields.fields());
    std::type_index key(typeid(T));
    if (!records_.count(key)) recordOrder_.push_back(key);
    records_[key] = std::move(store);
}

template <class T>
ContentLibrary::RecordStore<T>* ContentLibrary::Store() const {
    auto it = records_.find(std::type_index(typeid(T)));
    return it == records_.end() ? nullptr : static_cast<RecordStore<T>*>(it->second.get());
}

template <class T>
void ContentLibrary::RecordStore<T>::LoadFile(ContentLibrary& library, const std::string& id, const std::string& file,
                                              const Json& node) {
    auto record = std::make_unique<T>();
    LoadContext ctx{file, "", folder, "", &library};
    ReadFields(record.get(), fields, node, ctx, {"format", "id"});
    // A record with a bad member is refused whole (its file then fails).
    if (!library.FileHasProblems()) byId[id] = std::move(record);
}

template <class T>
const T* ContentLibrary::FindRecord(const std::string& id) const {
    RecordStore<T>* store = Store<T>();
    if (!store) return nullptr;
    auto it = store->byId.find(id);
    return it == store->byId.end() ? nullptr : it->second.get();
}

template <class T>
std::vector<const T*> ContentLibrary::Records() const {
    std::vector<const T*> all;
    if (RecordStore<T>* store = Store<T>()) {
        for (const auto& [id, record] : store->byId) all.push_back(record.get());
    }
    return all;
}

template <class T>
std::string ContentLibrary::IdOf(const T* record) const {
    if (RecordStore<T>* store = Store<T>()) {
        for (const auto& [id, r] : store->byId) {
            if (r.get() == record) return id;
        }
    }
    return {};
}

template <class T>
const T* ContentLibrary::AddRecord(const std::string& id, std::unique_ptr<T> record) {
    RecordStore<T>* store = Store<T>();
    if (!store) {
        RegisterRecordKind<T>("");
        store = Store<T>();
    }
    const T* raw = record.get();
    store->byId[id] = std::move(record);
    return raw;
}

/// Records name other records by id: resolved at once when the target kind
/// is loaded, or after every record file is read.
template <class T>
struct FieldCodec<RecordRef<T>> {
    static void Read(RecordRef<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = RecordRef<T>();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected the id of a record");
        out.id = j.get<std::string>();
        out.record = nullptr;
        ContentLibrary* library = ctx.library;
        if (!library) ctx.Fail("records cannot be looked up here");
        if (library->loadingRecords_) {
            RecordRef<T>* target = &out;
            library->pendingRecordRefs_.push_back(
                {[library, target] {
                     target->record = library->FindRecord<T>(target->id);
                     return target->record != nullptr;
                 },
                 ctx, out.id});
            return;
        }
        out.record = library->FindRecord<T>(out.id);
        if (!out.record) ctx.Fail("no record with id \"" + out.id + "\"");
    }
};

} // namespace quillmere::platform
