/*
 * Forwards a pointer's entry to the AudioManager, and stays silent when there is none.
 */
#include "shell/ButtonAudio.h"

#include "shell/AudioManager.h"

namespace quillmere {

void ButtonAudio::OnPointerEnter(const platform::PointerEventData&) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(enterSound);
}

} // namespace quillmere
