/*
 * Builds the one-line text of a content problem from whichever parts of its place are known, and
 * carries further problems of the same file along as finished texts.
 */
#include "platform/content/ContentError.h"

namespace quillmere::platform {

// The base class is initialised first, so Format reads the strings before they are moved into the
// members.
ContentError::ContentError(std::string file, std::string object, std::string component, std::string field,
                           std::string message)
    : std::runtime_error(Format(file, object, component, field, message)), file_(std::move(file)),
      object_(std::move(object)), component_(std::move(component)), field_(std::move(field)),
      message_(std::move(message)) {}

ContentError ContentError::WithMore(std::vector<std::string> more) const {
    ContentError error = *this;
    error.more_ = std::move(more);
    return error;
}

std::vector<std::string> ContentError::All() const {
    std::vector<std::string> all{what()};
    all.insert(all.end(), more_.begin(), more_.end());
    return all;
}

// Empty parts are left out with their separators: file "a.json", object "Door" and field "x" give
// "a.json: object 'Door', field 'x': message"; the file alone gives "a.json: message".
std::string ContentError::Format(const std::string& file, const std::string& object, const std::string& component,
                                 const std::string& field, const std::string& message) {
    std::string text = file.empty() ? std::string("(content)") : file;
    text += ":";
    if (!object.empty()) text += " object '" + object + "'";
    if (!component.empty()) text += (object.empty() ? " component '" : ", component '") + component + "'";
    if (!field.empty()) text += (object.empty() && component.empty() ? " field '" : ", field '") + field + "'";
    text += (object.empty() && component.empty() && field.empty()) ? " " : ": ";
    text += message;
    return text;
}

} // namespace quillmere::platform
