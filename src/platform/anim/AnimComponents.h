#pragma once

namespace quillmere::platform {

class ContentLibrary;

/// Makes "Animator" and "VideoPlayer" known to the ComponentRegistry, so
/// templates and scenes can name them. Safe to call more than once.
void RegisterAnimComponents();

/// Declares the "animators" record kind (data/records/animators/<id>.json,
/// read as AnimatorController) and a content check of each controller's
/// states, parameters and transitions. Call before LoadRecords.
void RegisterAnimContent(ContentLibrary& library);

} // namespace quillmere::platform
