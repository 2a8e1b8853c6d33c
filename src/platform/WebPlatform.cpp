#include "platform/WebPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/heap.h>

// The JavaScript halves. FS and IDBFS are the emscripten runtime's file
// system and its IndexedDB backend (linked with -lidbfs.js).
EM_JS(int, qm_has_touch_screen, (), { return (navigator.maxTouchPoints || 0) > 0 || ('ontouchstart' in window) ? 1 : 0; });

EM_ASYNC_JS(void, qm_mount_persistent_store, (), {
    const dir = '/libsdl';
    try { FS.mkdir(dir); } catch (e) { /* already there */ }
    FS.mount(IDBFS, {}, dir);
    await new Promise((resolve) => FS.syncfs(true, (error) => {
        if (error) console.warn('Saved preferences could not be read from IndexedDB: ' + error);
        resolve();
    }));
});

EM_JS(void, qm_persist_store, (), {
    // Syncs queue up: one in flight at a time, and a flush made meanwhile
    // is written by one more sync when it ends.
    const state = Module.qmPersist || (Module.qmPersist = {busy: false, again: false});
    if (state.busy) { state.again = true; return; }
    state.busy = true;
    const run = () => FS.syncfs(false, (error) => {
        if (error) console.warn('Preferences could not be written to IndexedDB: ' + error);
        if (state.again) { state.again = false; run(); return; }
        state.busy = false;
        if (Module.onPersisted) Module.onPersisted();
    });
    run();
});

EM_ASYNC_JS(void, qm_wait_for_next_frame, (), {
    await new Promise((resolve) => {
        const timer = setTimeout(resolve, 250);
        requestAnimationFrame(() => { clearTimeout(timer); resolve(); });
    });
});
#endif

namespace quillmere::platform {

#ifdef __EMSCRIPTEN__
bool WebPlatform::isBrowser() { return true; }
bool WebPlatform::hasTouchScreen() { return qm_has_touch_screen() != 0; }
void WebPlatform::MountPersistentStore() { qm_mount_persistent_store(); }
void WebPlatform::PersistStore() { qm_persist_store(); }
void WebPlatform::WaitForNextFrame() { qm_wait_for_next_frame(); }
long WebPlatform::HeapSizeKb() { return static_cast<long>(emscripten_get_heap_size() / 1024); }
#else
bool WebPlatform::isBrowser() { return false; }
bool WebPlatform::hasTouchScreen() { return false; }
void WebPlatform::MountPersistentStore() {}
void WebPlatform::PersistStore() {}
void WebPlatform::WaitForNextFrame() {}
long WebPlatform::HeapSizeKb() { return 0; }
#endif

} // namespace quillmere::platform
