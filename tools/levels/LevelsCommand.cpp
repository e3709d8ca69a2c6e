// crossroads-tool levels check: every level file read as the game reads it, with the content
// rules on top; one line per problem, exit 1 when there is any.
#include <fstream>
#include <sstream>
#include <iostream>
#include <memory>

#include "GameHost.h"
#include "ToolCommand.h"
#include "levels/LevelContentCheck.h"
#include "levels/source/LevelFileWriter.h"
#include "levels/source/LevelSourceReader.h"

namespace tool {

namespace {

struct LevelsArgs {
    // In the order given: each folder laid over the ones before it.
    std::vector<std::string> contentDirs;
    std::vector<std::string> files;
    std::string source, out;
};

int Check(const LevelsArgs& args) {
    // The topmost folder first, as the resources look them up.
    std::vector<std::filesystem::path> roots;
    for (auto it = args.contentDirs.rbegin(); it != args.contentDirs.rend(); ++it) roots.emplace_back(*it);
    if (roots.empty()) roots.push_back(crossroads::DefaultContentDir());
    std::vector<std::filesystem::path> files;
    for (auto& f : args.files) files.emplace_back(f);
    std::size_t checked = 0;
    std::size_t problems = CheckLevelContent(roots, std::move(files), std::cout, checked);
    if (problems > 0) {
        std::cerr << problems << (problems == 1 ? " problem" : " problems") << " in " << checked << " level files\n";
        return 1;
    }
    std::cerr << checked << " level files checked, no problems\n";
    return 0;
}

// Sources are small; anything past the content bound is refused by the reader with its own line.
constexpr std::size_t kMaxSourceBytes = 4u << 20;

int Build(const LevelsArgs& args) {
    std::ifstream in(args.source, std::ios::binary);
    if (!in) throw ToolError(args.source + ": cannot read");
    std::string text(kMaxSourceBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string level;
    try {
        level = levelsource::LevelFileWriter::Write(levelsource::LevelSourceReader::Read(text));
    } catch (const levelsource::LevelSourceError& e) {
        std::cout << args.source << ": " << e.what() << "\n";
        return 1;
    }
    // Written beside the target and renamed over it, so a failed write leaves the old level whole.
    std::filesystem::path out(args.out), tmp = out;
    tmp += ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << level;
        file.close();
        if (!file) {
            std::filesystem::remove(tmp);
            throw ToolError(args.out + ": cannot write");
        }
    }
    std::filesystem::rename(tmp, out);
    return 0;
}

}  // namespace

Command RegisterLevelsCommand(CLI::App& app) {
    auto args = std::make_shared<LevelsArgs>();
    auto* levels = app.add_subcommand("levels", "Level content tools");
    levels->require_subcommand(1);
    // Repeatable, so that fixture content can be checked as the game reads it: laid over the shipped.
    levels
        ->add_option("--content-dir", args->contentDirs,
                     "A content folder (default: the game's); each one given is laid over those before it")
        ->type_name("DIR")
        ->allow_extra_args(false);
    auto* check = levels->add_subcommand("check", "Check level files (all built-in levels when none is given)");
    check->fallthrough();
    // A missing file is reported among the others, not a reason to check none.
    check->add_option("FILES", args->files, "Level files");
    auto* build = levels->add_subcommand("build", "Write the level file of a level source");
    build->add_option("SRC", args->source, "The level source")->required();
    build->add_option("OUT", args->out, "The level file to write")->required();
    return {levels, [=] {
                if (check->parsed()) return Check(*args);
                if (build->parsed()) return Build(*args);
                return 1;
            }};
}

}  // namespace tool
