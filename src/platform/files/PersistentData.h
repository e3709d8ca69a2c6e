// The application's persistent data folder, as game code reaches it: the host of a run sets it
// to the player's data dir before any scene loads.
#pragma once

#include <filesystem>

namespace engine {

class PersistentData {
public:
    // Throws std::logic_error when no run has set it.
    static const std::filesystem::path& Path();
    static bool HasPath();

    // Sets the folder for its lifetime and restores the one before when it ends.
    class Scope {
    public:
        explicit Scope(std::filesystem::path folder);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::filesystem::path folder_;
        const std::filesystem::path* previous_;
    };
};

}  // namespace engine
