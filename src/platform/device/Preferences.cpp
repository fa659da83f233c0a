// The file has a line for each key: a type letter, the key and the value, the last two in Base64 so that they may
// hold anything.
//
// What is stored is never lost to a fault: a file that cannot be read whole is never written over, a damaged line is
// written back as it was found, and the file is written only when something changed.
#include "platform/device/Preferences.h"

#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"

#include <charconv>
#include <map>
#include <sstream>

namespace Platform::Preferences {
namespace {

// These letters are written to the file, so changing one cuts off the values already stored under
// it.
enum class Type : char { Int = 'i', Float = 'f', String = 's' };

struct Entry {
    Type Kind = Type::String;
    std::string Text;
};

using Table = std::map<std::string, Entry, std::less<>>;

constexpr char Separator = ':';

struct Stored {
    Table Entries;
    std::vector<std::string> DamagedLines; ///< Kept for a person to mend; the game cannot read them.
    // False when the file exists but could not be read; Save then refuses to replace it.
    bool ReadWhole = true;
    bool Changed = false;
};

// Empty until the first use and again after Reload. Go through Current, which loads the file on
// demand.
std::optional<Stored> loaded;

std::filesystem::path FilePath() {
    return Application::PersistentDataFolder() / "preferences";
}

bool ParseLine(std::string_view line, Table& table) {
    // "i:a2V5:NDI=" is the integer 42 under "key": the search from 2 finds the separator at 6, the
    // key is the 4 characters before it and the value all that follows. In a line of fewer than
    // two characters the search finds nothing, so line[1] is not reached.
    const size_t keyEnd = line.find(Separator, 2);
    if (keyEnd == std::string_view::npos || line[1] != Separator)
        return false;
    const std::optional<Bytes> key = Base64::Decode(line.substr(2, keyEnd - 2));
    const std::optional<Bytes> value = Base64::Decode(line.substr(keyEnd + 1));
    if (!key || !value)
        return false;
    // The letter is not checked: an entry of an unknown type matches no getter but is written back
    // by Save with the same letter. Where a key occurs twice, the later line wins.
    table[std::string(AsText(*key))] = {static_cast<Type>(line[0]), std::string(AsText(*value))};
    return true;
}

Stored Load() {
    Stored stored;
    std::error_code missing;
    if (!std::filesystem::exists(FilePath(), missing))
        return stored;
    const Files::ReadResult file = Files::Read(FilePath());
    if (!file) {
        Log::Error("{}. Stored preferences are not saved in this run", file.Error);
        // The data is empty in this case, so the loop below adds nothing; getters give their
        // fallbacks and changes live in memory only.
        stored.ReadWhole = false;
    }

    std::istringstream lines{std::string(AsText(file.Data))};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!ParseLine(line, stored.Entries)) {
            Log::Error("{}:{}: skipped a damaged preference", FilePath().string(), number);
            stored.DamagedLines.push_back(line);
        }
    }
    return stored;
}

Stored& Current() {
    if (!loaded)
        loaded = Load();
    return *loaded;
}

const Table& Entries() {
    return Current().Entries;
}

void Put(std::string_view key, Type type, std::string text) {
    Stored& stored = Current();
    const auto found = stored.Entries.find(key);
    // Setting what is already there leaves Changed alone, which spares a write. The type counts as
    // well: the integer 1 differs from the string "1", though their texts are equal.
    if (found != stored.Entries.end() && found->second.Kind == type && found->second.Text == text)
        return;
    stored.Entries[std::string(key)] = {type, std::move(text)};
    stored.Changed = true;
}

// The pointer leads into the table, so use it before the entry is changed or removed, or the table
// reloaded.
const std::string* Find(std::string_view key, Type type) {
    const auto found = Entries().find(key);
    return found != Entries().end() && found->second.Kind == type ? &found->second.Text : nullptr;
}

template<class Number>
Number GetNumber(std::string_view key, Type type, Number value) {
    // from_chars leaves the value untouched when it fails, so text that is no number, or one too
    // large for the type, gives the fallback.
    if (const std::string* text = Find(key, type))
        std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

} // namespace

bool HasKey(std::string_view key) {
    return Entries().contains(key);
}

int GetInt(std::string_view key, int fallback) {
    return GetNumber(key, Type::Int, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return GetNumber(key, Type::Float, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const std::string* text = Find(key, Type::String);
    return text ? *text : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    Put(key, Type::Int, fmt::to_string(value));
}

void SetFloat(std::string_view key, float value) {
    // The shortest text that reads back as the same float, so nothing is lost between runs.
    Put(key, Type::Float, fmt::to_string(value));
}

void SetString(std::string_view key, std::string_view value) {
    Put(key, Type::String, std::string(value));
}

void Remove(std::string_view key) {
    if (const auto found = Current().Entries.find(key); found != Current().Entries.end()) {
        Current().Entries.erase(found);
        Current().Changed = true;
    }
}

void Clear() {
    Stored& stored = Current();
    // Worked out before the clearing. Damaged lines count too, since they are dropped from the
    // file as well; clearing an empty store changes nothing.
    stored.Changed = stored.Changed || !stored.Entries.empty() || !stored.DamagedLines.empty();
    stored.Entries.clear();
    stored.DamagedLines.clear();
}

bool Save() {
    // If nothing has been loaded, nothing can have changed, and the file is not even read.
    if (!loaded || !loaded->Changed)
        return true;
    if (!loaded->ReadWhole) {
        Log::Error("{} was not saved: it could not be read whole, and writing it would lose what it holds",
                   FilePath().string());
        return false;
    }
    std::string text;
    for (const auto& [key, entry] : loaded->Entries) {
        // Separator is argument 0 and appears twice. Base64 has no colon, so a key or value cannot
        // be mistaken for a field's end.
        text += fmt::format("{1}{0}{2}{0}{3}\n", Separator, static_cast<char>(entry.Kind), Base64::Encode(AsBytes(key)),
                            Base64::Encode(AsBytes(entry.Text)));
    }
    // Damaged lines move behind the sound ones, but their text stays the same.
    for (const std::string& line : loaded->DamagedLines)
        text += line + '\n';
    const Files::Result result = Files::Replace(FilePath(), AsBytes(text));
    if (!result)
        Log::Error("{}", result.Error);
    else
        loaded->Changed = false;
    // After a failure Changed stays set, so the next Save tries again.
    return static_cast<bool>(result);
}

void Reload() {
    // The next use reads the file anew, which also gives one that could not be read before another
    // chance.
    loaded.reset();
}

} // namespace Platform::Preferences
