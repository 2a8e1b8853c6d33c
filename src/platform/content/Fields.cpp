#include "platform/content/Fields.h"

#include <algorithm>

namespace quillmere::platform {

void ReadFields(void* owner, const std::vector<FieldInfo>& fields, const Json& node, LoadContext& ctx,
                std::initializer_list<std::string_view> ignored) {
    if (!node.is_object()) ctx.Fail("expected an object");
    const std::string savedField = ctx.field;
    const std::string object = ctx.object, component = ctx.component;
    for (auto it = node.begin(); it != node.end(); ++it) {
        ctx.object = object; // as they were, after a member that failed half-way
        ctx.component = component;
        const std::string& key = it.key();
        if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
        auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
        ctx.field = key;
        if (field == fields.end()) {
            // One stray member must not cost the whole record or object.
            ctx.Warn("unknown field (ignored)");
            continue;
        }
        // A bad member costs that member, and the next is read too, so that
        // the check lists every problem of the file at once.
        ctx.GoOnPast([&] { field->read(owner, it.value(), ctx); });
    }
    ctx.field = savedField;
}

} // namespace quillmere::platform
