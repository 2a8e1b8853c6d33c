/*
 * Holds the death texts as compile-time constants, so reading one needs no object and allocates
 * nothing.
 */
#pragma once

namespace quillmere {

/// The tips of the end screen, one per cause of death.
class Consts final {
public:
    // Deleted because the class is only a scope for its constants; creating an instance does not
    // compile.
    Consts() = delete;

    // Each pointer refers to a string literal, which lives as long as the program, so a caller may
    // keep it without copying and must not free it.
    static constexpr const char* DEATHBY_DARK =
        "Next time try use your mind and take on your flashlight in dark rooms.";
    static constexpr const char* DEATHBY_HAPPYFACE = "It was very funny.";
    static constexpr const char* DEATHBY_POPE = "There's no escape from poland.";
    static constexpr const char* DEATHBY_PERSECUTOR = "Mirror, mirror on the wall, who's the best of them all?";
    static constexpr const char* DEATHBY_GHOSTS =
        "You can run and you can hide. It's all you have to do for stay alive";
    // The \n splits this one string into two lines.
    static constexpr const char* DEATHBY_HUNTER = "I used to want you gone\nBut now, I only want you dead";
    static constexpr const char* DEATHBY_WATCHER = "Don't look at him. He's scare everything he see";
    static constexpr const char* DEATHBY_MIMIC =
        "You know what Mimic means?? Probably your death, but you just need to be careful.";
    static constexpr const char* DEATHBY_MICHAEL = "You can't hide forever...";
    static constexpr const char* DEATHBY_HOST =
        "Welcome again... and again... You will never get rid of me from your mind.";
    static constexpr const char* DEATHBY_STUPIDITY = "You dumb.... You should not have eaten candy from strangers.";
    static constexpr const char* DEATHBY_DEFALUT = "This game is so crazy bro";
};

} // namespace quillmere
