/*
 * Turns the keys of warning sounds into short-lived lines on screen. Warn finds the key's text,
 * works out the side against the main camera and passes both to Show. The list shown_ is kept
 * oldest first and is what the rows are drawn from, so whatever changes it calls Refresh
 * afterwards. Update removes expired captions and redraws only when some have gone.
 */
#include "shell/Captions.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera2D.h"
#include "shell/AccessOptions.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

void Captions::Line::Describe(platform::FieldSet<Line>& f) { f.Add("key", &Line::key).Add("text", &Line::text); }

void Captions::Describe(platform::FieldSet<Captions>& f) {
    f.Add("lines", &Captions::lines)
        .Add("rows", &Captions::rows)
        .Add("showSeconds", &Captions::showSeconds)
        .Add("aroundDistance", &Captions::aroundDistance);
}

Captions* Captions::Instance() { return Single::Get(); }

void Captions::Awake() {
    Single::Claim(*this);
    // Nothing is shown yet, so this empties and hides the rows as the scene set them up.
    Refresh();
}

void Captions::Warn(const std::string& key, std::optional<glm::vec2> from) {
    Captions* live = Single::Get();
    if (!live || !AccessOptions::captions()) return;
    const Line* line = live->Find(key);
    if (!line) {
        if (std::find(live->unknownKeys_.begin(), live->unknownKeys_.end(), key) == live->unknownKeys_.end()) {
            live->unknownKeys_.push_back(key);
            platform::Log::Warning("No caption for the sound \"" + key + "\"");
        }
        return;
    }
    live->Show(*line, live->SideOf(from));
}

const Captions::Line* Captions::Find(const std::string& key) const {
    for (const Line& line : lines) {
        if (line.key == key) return &line;
    }
    return nullptr;
}

Captions::Side Captions::SideOf(std::optional<glm::vec2> from) const {
    const platform::Camera2D* camera = platform::Camera2D::Main();
    if (!from || !camera) return Side::Around;
    const glm::vec2 d = *from - glm::vec2(camera->transform().position());
    // Both offsets must be under the limit. At the default 2.5, an offset of (2, -2) is Around,
    // (3, -3) is a tie and gives Right, and (1, -4) gives Below.
    if (std::abs(d.x) < aroundDistance && std::abs(d.y) < aroundDistance) return Side::Around;
    // The larger offset names the side; across wins a tie (screens are wide).
    if (std::abs(d.x) >= std::abs(d.y)) return d.x < 0.0f ? Side::Left : Side::Right;
    return d.y > 0.0f ? Side::Above : Side::Below;
}

void Captions::Show(const Line& line, Side side) {
    // Removing the old entry before adding the new one moves a renewed caption to the newest
    // place, with a fresh side and end time.
    std::erase_if(shown_, [&](const Shown& s) { return s.key == line.key; });
    shown_.push_back({line.key, line.text, side, platform::Time::time() + showSeconds});
    // At least one caption is kept, even with no rows. With three rows, a fourth key pushes out
    // the first.
    const std::size_t room = std::max<std::size_t>(1, rows.size());
    while (shown_.size() > room) shown_.erase(shown_.begin());
    Refresh();
}

void Captions::Update() {
    const double now = platform::Time::time();
    const std::size_t before = shown_.size();
    // A caption ends at the very moment its time is reached, not one update later.
    std::erase_if(shown_, [now](const Shown& s) { return s.until <= now; });
    if (shown_.size() != before) Refresh();
}

// The arrow leads the text except for Right, where it follows, so that it stands at the end it
// points to.
std::string Captions::Display(const Shown& caption) {
    switch (caption.side) {
    case Side::Left: return "\u25C0 " + caption.text;
    case Side::Right: return caption.text + " \u25B6";
    case Side::Above: return "\u25B2 " + caption.text;
    case Side::Below: return "\u25BC " + caption.text;
    case Side::Around: break;
    }
    return caption.text;
}

void Captions::Refresh() {
    // Bottom-aligned: the newest caption always takes the last row.
    const std::size_t offset = rows.size() > shown_.size() ? rows.size() - shown_.size() : 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        platform::Text* row = rows[i].get();
        if (!row) continue;
        // With four rows and one caption the offset is 3: rows 0 to 2 are hidden and row 3 takes
        // shown_[0]. The test also keeps i - offset from wrapping below zero.
        const bool used = i >= offset;
        row->SetText(used ? Display(shown_[i - offset]) : "");
        // The row's object carries its backing; it shows only with a caption.
        row->gameObject().SetActive(used);
    }
}

} // namespace quillmere
