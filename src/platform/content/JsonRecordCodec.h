#pragma once

#include "platform/JsonRecord.h"
#include "platform/Log.h"
#include "platform/content/DescribedCodec.h"
#include "platform/content/Fields.h"

#include <string>
#include <vector>

namespace quillmere::platform {

/// A record declared with QM_JSON_RECORD as a configured field (a designer's
/// save record on a scene object): its one list of members, read by the same
/// rule as its saved form. Unknown members are ignored and named in a
/// warning; a member that cannot be read is a content error.
template <class T>
struct FieldCodec<T, std::enable_if_t<JsonRecordType<T> && !detail::HasDescribe<T>>> {
    static void Read(T& out, const Json& j, LoadContext& ctx) {
        const JsonRecord::Json record = JsonRecord::Json::parse(j.dump());
        std::vector<std::string> problems, unknown;
        T value{};
        if (!JsonRecord::ReadEachMember(record, value, problems, unknown) || !problems.empty()) ctx.Fail(problems.front());
        for (const std::string& name : unknown) {
            Log::Warning(ctx.file + ": object '" + ctx.object + "', field '" + ctx.field + "': unknown member \"" + name +
                         "\" is ignored");
        }
        out = std::move(value);
    }
};

} // namespace quillmere::platform
