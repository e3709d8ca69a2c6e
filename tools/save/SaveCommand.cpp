// crossroads-tool save: look into and edit a player's preference store and protected values.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "ToolCommand.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/NumberText.h"
#include "framework/Security/AES.h"
#include "framework/Security/ProtectionSettings.h"
#include "framework/Security/SafePlayerPrefs.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/settings/SettingsCli.h"

namespace tool {
namespace {

using Framework::Security::AES;

// Lists, reads, sets and deletes entries of a preference store, and encrypts or decrypts text with
// the key used for protected values. The callback made at registration installs the protection
// settings first and then runs the handler of the parsed subcommand. List and Get open the store
// read-only and without a lock, while Set and Delete hold the exclusive lock on the data folder
// for as long as the store is open. Encrypt and Decrypt work on their argument alone and open no
// store.
struct SaveArgs {
    std::string dataDir;
    std::string dbFile;
    engine::SettingsOptions settings;
    std::string key;
    std::string value;
    std::string type;
    bool isProtected = false;
};

std::filesystem::path DataDir(const SaveArgs& args) {
    return args.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(args.dataDir);
}

void InstallSettings(const SaveArgs& args) {
    Framework::Security::ApplyProtectionSettings(engine::LoadSettings(args.settings));
}

// Reading never changes anything, so it is allowed while the game runs and on kept copies.
std::unique_ptr<engine::PrefsStore> OpenForReading(const SaveArgs& args) {
    // A file given with --db wins over --data-dir. Only such a file is required to exist here; a
    // missing store in the data folder is left to PrefsStore.
    auto file = args.dbFile.empty() ? engine::PrefsStore::FileIn(DataDir(args)) : std::filesystem::path(args.dbFile);
    if (!args.dbFile.empty() && !std::filesystem::exists(file)) throw ToolError("no such file: " + file.string());
    std::unique_ptr<engine::PrefsStore> store;
    try {
        store = std::make_unique<engine::PrefsStore>(file, engine::PrefsStore::Options{.readOnly = true});
    } catch (const engine::PrefsError& e) {
        throw ToolError(e.what());
    }
    // The warning goes to standard error, so standard output still holds nothing but the data.
    if (!store->integrityOk()) std::cerr << "warning: " << file.string() << " fails its integrity check; showing what can be read\n";
    return store;
}

// Members are destroyed in reverse order, so the store goes before the lock is released. With the
// two swapped, another process could take the lock while this store is still open.
struct Writable {
    engine::DataDirLock lock;
    std::unique_ptr<engine::PrefsStore> store;
};

// A running game keeps its own view of the store in memory and would overwrite our change.
Writable OpenForWriting(const SaveArgs& args) {
    if (!args.dbFile.empty()) throw ToolError("--db files are opened read-only; set and delete work on --data-dir");
    auto dir = DataDir(args);
    // The folder must be there before it can be locked, so Set works on a data folder that does
    // not exist yet. Delete creates it too, even if it then finds no such key.
    std::filesystem::create_directories(dir);
    auto lock = engine::DataDirLock::TryLockExclusive(dir);
    if (!lock) throw ToolError("data in use: another process is using " + dir.string());
    // The store is opened only once the lock is held. If opening it fails, the lock is released as
    // the exception leaves this function.
    try {
        auto store = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(dir));
        return {std::move(*lock), std::move(store)};
    } catch (const engine::PrefsError& e) {
        throw ToolError(e.what());
    }
}

// Gives the shortest text that reads back as the same float, so 0.1f prints as 0.1 and not as a
// long expansion. to_chars writes no terminating zero, hence the string is built up to `end`. No
// float needs 64 characters in this form, so `ec` is not looked at.
std::string FloatText(float value) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

// A whole float prints like an int, 1.0f as "1", so only the type column of List tells the two
// apart.
std::string ValueText(const engine::PrefValue& value) {
    if (auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return std::get<std::string>(value);
}

// One line per key, whatever the text holds.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            // The backslash is doubled so that a real line break, shown as \n, differs from a
            // backslash followed by an n in the stored text, shown as \\n.
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Where char is signed, bytes of 0x80 and above are negative and would pass for
                // control characters. The cast keeps them out: 0xC3 compares as 195, not as -61,
                // so UTF-8 text is copied unchanged, while byte 0x01 becomes \x01.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
                    out += hex;
                } else
                    out += c;
        }
    }
    return out;
}

// The protected text of `cipher`, or a ToolError saying why there is none.
std::string Decipher(std::string_view cipher, const std::string& what) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = AES::DecryptBytes(cipher, Framework::Security::SafePlayerPrefs::secretKey());
    } catch (const Framework::Common::FormatException&) {
        throw ToolError(what + " is not Base64");
    } catch (const Framework::Common::CryptographicException&) {
        throw ToolError(what + " is not a whole number of 16-byte cipher blocks");
    }
    std::string text(bytes.begin(), bytes.end());
    // Zero bytes at the end are taken as padding. For "abc" followed by 13 zeros the last other
    // byte is at index 2, so the text is cut to 3 characters. If all bytes are zero, or there are
    // none, the result is empty.
    auto end = text.find_last_not_of('\0');
    text.resize(end == std::string::npos ? 0 : end + 1);
    // Under another key the blocks decipher to noise, which is almost never UTF-8.
    if (!Framework::Security::IsValidUtf8(text))
        throw ToolError(what + " does not decrypt under the current build settings (wrong secretKey, SaltKey or VIKey?)");
    return text;
}

// Nothing is decrypted here, so a protected value is listed as its stored cipher text.
int List(const SaveArgs& args) {
    auto store = OpenForReading(args);
    for (const auto& entry : store->Entries())
        std::cout << Escaped(entry.key) << '\t' << engine::PrefTypeName(entry.type()) << '\t'
                  << Escaped(ValueText(entry.value)) << '\n';
    return 0;
}

// Unlike List, the value is printed without escapes, so a text with line breaks comes out over
// several lines.
int Get(const SaveArgs& args) {
    auto store = OpenForReading(args);
    auto value = store->Find(args.key);
    if (!value) throw ToolError("no such key: " + args.key);
    if (!args.isProtected) {
        std::cout << ValueText(*value) << '\n';
        return 0;
    }
    auto* text = std::get_if<std::string>(&*value);
    // The variant's index is cast straight to PrefType, so the enumerators must keep the order of
    // the alternatives in PrefValue.
    if (!text) throw ToolError(args.key + " holds a " + std::string(engine::PrefTypeName(static_cast<engine::PrefType>(value->index()))) +
                               ", not a protected text");
    std::cout << Decipher(*text, "the value of " + args.key) << '\n';
    return 0;
}

// The value is parsed before the store is opened, so a bad number fails without taking the lock or
// creating the data folder.
int Set(const SaveArgs& args) {
    engine::PrefValue value;
    try {
        // The option's check admits only int, float and string, so the last branch means string.
        // The alternative stored here later picks the setter for an unprotected value.
        if (args.type == "int") value = Framework::Common::ParseInt(args.value);
        else if (args.type == "float") value = Framework::Common::ParseFloat(args.value);
        else value = args.value;
    } catch (const std::exception&) {
        throw ToolError("\"" + args.value + "\" is not " + (args.type == "int" ? "an int" : "a float"));
    }
    auto writable = OpenForWriting(args);
    auto& store = *writable.store;
    if (args.isProtected) {
        // A protected value is stored as a string entry whatever its type, because the cipher is
        // Base64 text. Numbers are formatted again from the parsed value, so what gets encrypted
        // is their standard form and not the text as typed.
        std::string text = args.type == "int"     ? std::to_string(std::get<std::int32_t>(value))
                           : args.type == "float" ? Framework::Common::FormatFloat(std::get<float>(value))
                                                  : args.value;
        store.SetString(args.key, AES::Encrypt(text, Framework::Security::SafePlayerPrefs::secretKey()));
    } else if (auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(args.key, *i);
    else if (auto* f = std::get_if<float>(&value)) store.SetFloat(args.key, *f);
    else store.SetString(args.key, std::get<std::string>(value));
    return 0;
}

int Delete(const SaveArgs& args) {
    auto writable = OpenForWriting(args);
    // Checked first so that a mistyped key is reported as an error rather than passing for a
    // deletion.
    if (!writable.store->HasKey(args.key)) throw ToolError("no such key: " + args.key);
    writable.store->DeleteKey(args.key);
    return 0;
}

int Encrypt(const SaveArgs& args) {
    std::cout << AES::Encrypt(args.value, Framework::Security::SafePlayerPrefs::secretKey()) << '\n';
    return 0;
}

int Decrypt(const SaveArgs& args) {
    std::cout << Decipher(args.value, "the input") << '\n';
    return 0;
}

}  // namespace

Command RegisterSaveCommand(CLI::App& app) {
    auto args = std::make_shared<SaveArgs>();
    auto* save = app.add_subcommand("save", "Look into and edit a player's data");
    save->require_subcommand(1);
    save->add_option("--data-dir", args->dataDir, "Player data dir (default $XDG_DATA_HOME/crossroads)")->type_name("DIR");
    save->add_option("--db", args->dbFile, "Read this store file instead (read-only), e.g. a kept damaged copy")
        ->type_name("FILE");
    engine::AddSettingsOptions(*save, args->settings);

    auto leaf = [save](const char* name, const char* about) {
        auto* sub = save->add_subcommand(name, about);
        // Lets the options of `save` also follow the leaf command, as in `save get KEY --db FILE`.
        sub->fallthrough();
        return sub;
    };
    auto* list = leaf("list", "One line per key: key, type, value");
    auto* get = leaf("get", "Print one value");
    // Several leaves bind the same fields of SaveArgs. They cannot clash, since exactly one leaf
    // is accepted per run.
    get->add_option("KEY", args->key)->required();
    get->add_flag("--protected", args->isProtected, "Decrypt the protected value");
    auto* set = leaf("set", "Store one value");
    set->add_option("KEY", args->key)->required();
    set->add_option("VALUE", args->value)->required();
    set->add_option("--type", args->type, "int, float or string")->required()->check(CLI::IsMember({"int", "float", "string"}));
    set->add_flag("--protected", args->isProtected, "Store the value encrypted");
    auto* remove = leaf("delete", "Delete one key");
    remove->add_option("KEY", args->key)->required();
    auto* encrypt = leaf("encrypt", "Print the protected form of TEXT");
    encrypt->add_option("TEXT", args->value)->required();
    auto* decrypt = leaf("decrypt", "Print the text of a protected value");
    decrypt->add_option("BASE64", args->value)->required();

    return {save, [=] {
                // Every command refuses bad settings, not only the ones that use the keys.
                InstallSettings(*args);
                if (list->parsed()) return List(*args);
                if (get->parsed()) return Get(*args);
                if (set->parsed()) return Set(*args);
                if (remove->parsed()) return Delete(*args);
                if (encrypt->parsed()) return Encrypt(*args);
                if (decrypt->parsed()) return Decrypt(*args);
                return 1;
            }};
}

}  // namespace tool
