#pragma once

#include "platform/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <string>

namespace quillmere::platform {

class ContentLibrary;
class GameObject;

using Json = nlohmann::json;

/// Keeps error with the problems of the file library is reading; false when
/// no file is being read.
bool GatherContentProblem(ContentLibrary* library, const ContentError& error);

/// Where a loader is in the content, for error messages and for resolving
/// references to templates, records and assets.
struct LoadContext {
    std::string file;       ///< path of the file under data/ ("templates/Room.json")
    std::string object;     ///< path of the object inside the file
    std::string component;  ///< component (or record) type being read
    std::string field;      ///< field being read
    ContentLibrary* library = nullptr;

    [[noreturn]] void Fail(const std::string& message) const {
        throw ContentError(file, object, component, field, message);
    }
    /// Something the reader skips and goes on past (an unknown member):
    /// logged, and a problem for the content check. Fails where no library
    /// collects it.
    void Warn(const std::string& message) const;
    /// Runs read; a ContentError it throws is gathered with the problems of
    /// the file being read and reading goes on after it (the file still
    /// fails at its end, with every problem). Outside a file it is thrown.
    template <class Read>
    void GoOnPast(Read&& read) const {
        try {
            read();
        } catch (const ContentError& error) {
            if (!GatherContentProblem(library, error)) throw;
        }
    }
};

/// Finds the objects that references in a file name by path. In a template
/// paths start at the template's root object; in a scene, at the scene's
/// roots (the first name is a root object). "./x" starts at the object that
/// holds the reference; "." is that object itself.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual GameObject* FindObject(const std::string& path) const = 0;
    LoadContext context;
    GameObject* self = nullptr;
};

} // namespace quillmere::platform
