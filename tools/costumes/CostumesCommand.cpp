// crossroads-tool costumes: the costume file as JSON and back, and the player's worn list.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "ToolCommand.h"
#include "costumes/CostumeListJson.h"
#include "meta/costumes/CostumeFile.h"
#include "meta/costumes/CostumeFileError.h"
#include "meta/costumes/CostumizationSlotTypeEnum.h"
#include "platform/prefs/DataDirLock.h"

namespace tool {
namespace {

// Turns a costume file into JSON on standard output, builds one from JSON, and prints the worn
// list as plain lines. The parser fills one shared CostumesArgs, and the callback returned at
// registration runs the handler of the subcommand that was parsed. All three handlers go through a
// CostumeList, and errors from the costume file are rethrown as ToolError with their message kept.
struct CostumesArgs {
    std::string file;
    std::string in;
    std::string out;
    std::optional<std::int32_t> capacity;
    std::optional<std::int32_t> version;
    bool shareEqualIds = false;
    std::string dataDir;
};

int Read(const CostumesArgs& args) {
    CostumeList list;
    try {
        list = CostumeFile::Read(args.file);
    } catch (const CostumeFileError& e) {
        throw ToolError(e.what());
    }
    std::cout << CostumeListToJson(list);
    return 0;
}

// The input is read and parsed in full before OUT is touched, so a malformed list leaves an
// existing costume file as it was.
int Write(const CostumesArgs& args) {
    std::ifstream in(args.in, std::ios::binary);
    if (!in) throw ToolError("cannot read " + args.in);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CostumeList list;
    try {
        list = CostumeListFromJson(text);
    } catch (const ToolError& e) {
        // The parser sees only the text and not where it came from, so the path is put in front of
        // its message.
        throw ToolError(args.in + ": " + e.what());
    }
    // The JSON carries only slots and ids, so these three come from the options alone. An option
    // that was not given is passed on as an empty optional.
    list.capacity = args.capacity;
    list.version = args.version;
    list.shareEqualIds = args.shareEqualIds;
    try {
        CostumeFile::Write(args.out, list);
    } catch (const CostumeFileError& e) {
        throw ToolError(e.what());
    }
    return 0;
}

// One line per record, in list order: the slot's name and number, then the worn id.
int Show(const CostumesArgs& args) {
    auto dir = args.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(args.dataDir);
    auto file = CostumeFile::FileIn(dir);
    std::error_code ec;
    // With an error code this overload returns false instead of throwing, so a folder that cannot
    // be looked into gets the same message as a missing file.
    if (!std::filesystem::exists(file, ec))
        throw ToolError("no costume file in " + dir.string() + ": the game has not started there yet");
    CostumeList list;
    try {
        list = CostumeFile::Read(file);
    } catch (const CostumeFileError& e) {
        throw ToolError(e.what());
    }
    for (const auto& record : list.records) {
        // A null record still gets its line, so the nth line of output is the nth record of the
        // list.
        if (!record) {
            std::cout << "(empty record)\n";
            continue;
        }
        std::cout << costumes::SlotName(static_cast<CostumizationSlotTypeEnum>(record->slot)) << " (" << record->slot
                  << "): " << (record->id ? *record->id : std::string("(no id)")) << "\n";
    }
    return 0;
}

}  // namespace

Command RegisterCostumesCommand(CLI::App& app) {
    // The options below write into these fields when the command line is parsed, after this
    // function has returned. The callback's copy of the pointer keeps them alive until then.
    auto args = std::make_shared<CostumesArgs>();
    auto* costumes = app.add_subcommand("costumes", "Read and write the costume file (costumSave.dat)");
    costumes->require_subcommand(1);

    auto* read = costumes->add_subcommand("read", "Print a costume file's list as JSON");
    read->add_option("FILE", args->file, "the costume file")->required();

    auto* write = costumes->add_subcommand("write", "Write a costume file from a JSON list");
    write->add_option("IN", args->in, "the list: [{\"slot\": N, \"id\": \"...\"}], null for a null record or id")
        ->required();
    write->add_option("OUT", args->out, "the costume file to write")->required();
    write->add_option("--capacity", args->capacity, "length of the list's internal array (default: as grown by adding)");
    write->add_option("--version", args->version, "the list's modification counter (default: the count)");
    write->add_flag("--share-equal-ids", args->shareEqualIds, "write equal ids once, later ones as references");

    auto* show = costumes->add_subcommand("show", "Print the player's worn costumes, each with its slot's name");
    show->add_option("--data-dir", args->dataDir, "Player data dir (default $XDG_DATA_HOME/crossroads)")->type_name("DIR");

    return {costumes, [args, read, write, show] {
                if (read->parsed()) return Read(*args);
                if (write->parsed()) return Write(*args);
                if (show->parsed()) return Show(*args);
                return 1;
            }};
}

}  // namespace tool
