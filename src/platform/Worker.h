#pragma once

#include <future>
#include <optional>
#include <system_error>
#include <type_traits>

namespace quillmere::platform {

/// Starts work on a thread of its own, its result taken with get(). Empty
/// where no thread can be had: the browser build has none, and a process may
/// have run out; the caller then does the work its own way (at once, when it
/// is first wanted, or not at all).
template <class Work>
std::optional<std::future<std::invoke_result_t<const Work&>>> StartOnWorker(const Work& work) {
#ifndef __EMSCRIPTEN__
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
    }
#else
    (void)work;
#endif
    return std::nullopt;
}

} // namespace quillmere::platform
