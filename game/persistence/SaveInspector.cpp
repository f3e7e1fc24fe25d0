/*
 * Prints a line for each key in SaveDataKeys::All(), then one for each other entry in the save
 * folder. A key's value is sought in the journal first, then in its key file, and the default is
 * printed if neither yields one. Files are named by the hash of their key, so the first pass fills
 * a map from file name to key, which the second pass uses to recognise leftovers. Decoding errors
 * are caught key by key, so one damaged file does not end the dump.
 */
#include "game/persistence/SaveInspector.h"

#include "game/persistence/CryptoUtil.h"
#include "game/persistence/DataSerializer.h"
#include "game/persistence/SaveDataKeys.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <map>
#include <set>
#include <sstream>

namespace Velmora {

namespace {

// Turns a value into text by its held type. The branches are chosen at compile time, so a type
// added to DataValue lands in the JSON branch unless it gets its own.
std::string Format(const DataValue& value) {
    std::ostringstream text;
    std::visit(
        [&text](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                text << "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                text << (v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, float>) {
                // The shortest form that reads back as the same float (0.35, not 0.3499999940395355).
                char buffer[32];
                // to_chars writes no terminating zero, so the text's length comes from the
                // returned end pointer.
                const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
                text << std::string_view(buffer, static_cast<std::size_t>(end - buffer));
            } else {
                // JSON: quoted and escaped texts, bracketed lists.
                text << nlohmann::json(v).dump();
            }
        },
        value);
    return text.str();
}

} // namespace

// Both checks that return 1 come before the first write to out, so a failed dump leaves only a
// message on err.
int DumpSaveData(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::is_directory(dataDir, error)) {
        err << "No save data directory at " << dataDir.string() << "\n";
        return 1;
    }
    const std::filesystem::path savePath = dataDir / DataSerializer::saveDirectory;
    const DataSerializer::DataSerializerConfig config;
    // Reading the folder first: a folder we may not list would otherwise look like a fresh install.
    std::error_code listError;
    // This iterator is kept open and used up by the second pass further down. It can be walked
    // only once, so nothing in between may advance it.
    std::filesystem::directory_iterator listing(savePath, listError);
    if (listError) {
        err << "Cannot read the save folder " << savePath.string() << ": " << listError.message() << "\n";
        return 1;
    }

    // The newest save journal is what the game will see (it puts the key files right at start).
    const auto journal = DataSerializer::DataSerializerImpl::ReadJournal(savePath);
    std::map<std::string, std::string> keyOfFile;
    for (const SaveDataKeys::Entry& entry : SaveDataKeys::All()) {
        // The hash of the key text is the file's name, and also the name under which the journal
        // records it.
        const std::string file = CryptoUtil::Hash(entry.key, CryptoUtil::HashAlgorithm::SHA256);
        keyOfFile[file] = entry.key;
        const std::filesystem::path path = savePath / file;
        if (const auto logged = journal.find(file); logged != journal.end()) {
            try {
                // Only a journal record that carries bytes is decoded here; the continue then
                // skips the key file, which may hold an older value.
                if (logged->second) {
                    out << entry.key << " = " << Format(DataSerializer::BytesToData(*logged->second, config))
                        << " (stored)\n";
                    continue;
                }
            } catch (const std::exception&) {
                // Fall back to the key file.
            }
        }
        // symlink_status does not follow links, so a link to nothing passes this test as present
        // and is reported separately below, where exists does follow it.
        const auto status = std::filesystem::symlink_status(path, error);
        if (status.type() == std::filesystem::file_type::not_found) {
            out << entry.key << " = " << Format(entry.defaultValue) << " (default)\n";
            continue;
        }
        if (status.type() == std::filesystem::file_type::symlink && !std::filesystem::exists(path, error)) {
            out << entry.key << " = " << Format(entry.defaultValue) << " (default; file " << file
                << " is a link to nothing)\n";
            continue;
        }
        try {
            out << entry.key << " = " << Format(DataSerializer::ReadValue(path, config)) << " (stored)\n";
        } catch (const std::exception& failure) {
            // A file that fails to decode still gets a line with the default, together with the
            // file name and the reason, so that it can be found.
            out << entry.key << " = " << Format(entry.defaultValue) << " (default; file " << file
                << " is unreadable: " << failure.what() << ")\n";
        }
    }

    std::set<std::string> others; // sorted, so the listing is stable
    for (; !listError && listing != std::filesystem::directory_iterator(); listing.increment(listError)) {
        const auto& file = *listing;
        const std::string name = file.path().filename().string();
        // Key files were covered by the first pass, so only names that match no known key exactly
        // are collected.
        if (keyOfFile.count(name) == 0) {
            others.insert(name);
        }
    }
    for (const std::string& name : others) {
        const auto size = std::filesystem::file_size(savePath / name, error);
        // An entry whose size cannot be read, such as a subdirectory, is still listed.
        const std::string sizeText = error ? std::string("size unknown") : std::to_string(size) + " bytes";
        // Splits at the first dot: a hash followed by ".corrupt.1" gives the hash as stem and
        // ".corrupt.1" as suffix. Without a dot the stem is the whole name and the suffix is
        // empty.
        const auto dot = name.find('.');
        const std::string stem = name.substr(0, dot);
        const std::string suffix = dot == std::string::npos ? "" : name.substr(dot);
        const auto known = keyOfFile.find(stem);
        if (name.rfind(DataSerializer::DataSerializerImpl::journalPrefix, 0) == 0) {
            // Decided by the name's prefix alone, before the stem is considered.
            out << "save journal " << name << " (" << sizeText << ")\n";
        } else if (known != keyOfFile.end() && suffix.rfind(".corrupt", 0) == 0) {
            // Matches any suffix that starts with ".corrupt", so numbered copies count too,
            // whereas ".tmp" below must match exactly.
            out << "damaged copy of " << known->second << " set aside: " << name << " (" << sizeText << ")\n";
        } else if (known != keyOfFile.end() && suffix == ".tmp") {
            out << "leftover temporary file of " << known->second << ": " << name << " (" << sizeText
                << ")\n";
        } else {
            out << "unknown file " << name << " (" << sizeText << ")\n";
        }
    }
    return 0;
}

} // namespace Velmora
