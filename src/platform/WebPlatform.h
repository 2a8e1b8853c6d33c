#pragma once

namespace quillmere::platform {

/// What differs when the game runs in a browser (an emscripten build).
/// Everywhere else each call does nothing and the answers are the
/// desktop's, so callers need no #ifdef of their own.
class WebPlatform final {
public:
    /// True in a browser build.
    static bool isBrowser();
    /// True in a browser on a device with a touch screen: the phone layout
    /// (on-screen controls) is then the default, as on Android and iOS.
    static bool hasTouchScreen();
    /// Mounts the folder SDL gives for preferences on the browser's
    /// IndexedDB and waits until what was saved there before is read back.
    /// Call once, before the preferences store is opened.
    static void MountPersistentStore();
    /// Copies the preferences folder to IndexedDB; called after every
    /// flush that wrote something, so a closed tab loses nothing saved.
    static void PersistStore();
    /// Hands the frame back to the browser until it wants the next one (it
    /// draws the canvas and runs its events meanwhile). A hidden tab gets
    /// no animation frames, so a timer wakes the loop every quarter second
    /// anyway: the game still hears that it went to the background and
    /// saves.
    static void WaitForNextFrame();
    /// The page's memory in KiB: the WebAssembly heap, which only grows, so
    /// it is the most the game has had at once. 0 outside a browser.
    static long HeapSizeKb();
};

} // namespace quillmere::platform
