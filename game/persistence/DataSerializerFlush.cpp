// The all-or-nothing flush of the store and the roll-forward that completes it after a crash.
//
// Save journal ("saves.journal.0" and "saves.journal.1", text, written in turn):
//   velmora-saves 1
//   sequence <n>
//   write <file name> <bytes in hex>
//   remove <file name>
//   end <sha-256 of every line above, newlines included>
// The journal with the highest sequence whose last line matches is the saved state: each flush
// writes the whole of it over the older slot and syncs it (a crash while writing leaves that slot
// torn and the other one whole), and only then overwrites the key files in place, unsynced.
// Rolling forward rewrites a key file whose bytes differ from the journal's (torn, lost in a
// power cut, never written), so doing it twice does no harm.

#include "engine/platform/Log.h"
#include "game/persistence/CryptoUtil.h"
#include "game/persistence/DataSerializer.h"

#include <sstream>

namespace {

using JournalFiles = DataSerializer::DataSerializerImpl::JournalFiles;
using Bytes = std::vector<std::uint8_t>;

constexpr char Header[] = "velmora-saves 1\n";

std::filesystem::path JournalPath(const std::filesystem::path& savePath, std::uint64_t sequence) {
    return savePath /
           (std::string(DataSerializer::DataSerializerImpl::journalPrefix) + std::to_string(sequence % 2));
}

std::string Hex(const Bytes& bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 15];
    }
    return text;
}

std::optional<Bytes> FromHex(const std::string& text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (const char c : {text[i], text[i + 1]}) {
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

std::string JournalText(const JournalFiles& files, std::uint64_t sequence) {
    std::string body = std::string(Header) + "sequence " + std::to_string(sequence) + "\n";
    for (const auto& [name, bytes] : files) {
        body += bytes ? "write " + name + " " + Hex(*bytes) + "\n" : "remove " + name + "\n";
    }
    return body + "end " + CryptoUtil::Hash(body, CryptoUtil::HashAlgorithm::SHA256) + "\n";
}

// The files of a whole journal; nullopt for a torn or foreign one.
std::optional<JournalFiles> ParseJournal(const std::string& text, std::uint64_t& sequence) {
    const std::size_t endAt = text.rfind("end ");
    if (endAt == std::string::npos || text.rfind(Header, 0) != 0 ||
        text.substr(endAt) !=
            "end " + CryptoUtil::Hash(text.substr(0, endAt), CryptoUtil::HashAlgorithm::SHA256) + "\n") {
        return std::nullopt;
    }
    std::istringstream lines(text.substr(sizeof Header - 1, endAt - (sizeof Header - 1)));
    std::string word;
    if (!(lines >> word >> sequence) || word != "sequence") {
        return std::nullopt;
    }
    JournalFiles files;
    while (lines >> word) {
        std::string name;
        lines >> name;
        // Names are the store's own digests; anything else never came from us.
        if (name.empty() || name.find_first_not_of("0123456789abcdef") != std::string::npos) {
            return std::nullopt;
        }
        if (word == "write") {
            std::string hex;
            lines >> hex;
            auto bytes = FromHex(hex);
            if (!bytes) {
                return std::nullopt;
            }
            files[name] = std::move(*bytes);
        } else if (word == "remove") {
            files[name] = std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return files;
}

JournalFiles NewestJournal(SaveFileSystem& fs, const std::filesystem::path& savePath, std::uint64_t& newest) {
    JournalFiles found;
    newest = 0;
    for (int slot = 0; slot < 2; ++slot) {
        const std::filesystem::path path = JournalPath(savePath, static_cast<std::uint64_t>(slot));
        if (fs.Status(path) != SaveFileSystem::Entry::File) {
            continue;
        }
        const Bytes bytes = fs.Read(path);
        std::uint64_t sequence = 0;
        auto files = ParseJournal(std::string(bytes.begin(), bytes.end()), sequence);
        if (files && sequence % 2 == static_cast<std::uint64_t>(slot) && sequence > newest) {
            newest = sequence;
            found = std::move(*files);
        }
    }
    return found;
}

} // namespace

DataSerializer::DataSerializerImpl::JournalFiles
DataSerializer::DataSerializerImpl::ReadJournal(const std::filesystem::path& savePath,
                                                std::uint64_t* sequence) {
    std::uint64_t newest = 0;
    JournalFiles files = NewestJournal(SaveFileSystem::Real(), savePath, newest);
    if (sequence != nullptr) {
        *sequence = newest;
    }
    return files;
}

void DataSerializer::DataSerializerImpl::putFile(const std::filesystem::path& path,
                                                 const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (bytes) {
        fs_.Overwrite(path, *bytes); // torn by a crash? the next start puts it right
    } else {
        fs_.Remove(path);
    }
}

int DataSerializer::DataSerializerImpl::commit(const std::vector<std::string>& keys,
                                               std::vector<std::string>& failed) {
    if (!available_) {
        return 0; // kept in memory; the store logged why when it was created
    }
    struct Change {
        std::string key;
        std::filesystem::path path;
    };
    std::vector<Change> changes;
    JournalFiles next = journal_;
    for (const std::string& key : keys) {
        const auto found = cacheDict_.find(key);
        if (found == cacheDict_.end() || found->second.Saved || held_.count(key) != 0) {
            continue;
        }
        const std::filesystem::path path = GetFilePath(key);
        const std::string name = path.filename().string();
        if (found->second.Disabled) {
            next[name] = std::nullopt;
        } else {
            try {
                std::uint8_t flag = 0;
                Bytes file = DataToBytes(found->second.Data, config, flag);
                if (file.size() >= MaxFileSize) {
                    // The reader refuses files this large, so writing one would lose the value.
                    throw std::runtime_error("Value too large to save (" + std::to_string(file.size()) +
                                             " bytes)");
                }
                file.insert(file.begin(), flag);
                next[name] = std::move(file);
            } catch (const std::exception& failure) {
                Engine::Log::Error("Filed to write file : filepath=" + path.string());
                Engine::Log::Error(failure.what());
                failed.push_back(key);
                continue;
            }
        }
        changes.push_back({key, path});
    }
    if (changes.empty()) {
        return 0;
    }

    // The one sync of the flush: once the journal is durable, the new values are saved.
    const std::filesystem::path journal = JournalPath(savePath, sequence_ + 1);
    try {
        const bool created = fs_.Status(journal) == SaveFileSystem::Entry::Missing;
        const std::string text = JournalText(next, sequence_ + 1);
        // Written over the older journal in place rather than truncated first: ext4 starts writing
        // a truncated file out when it is closed, which cost up to as much as the sync itself. A
        // crash mid-write leaves this slot torn (its digest fails) and the other journal whole,
        // exactly as with a truncated one.
        fs_.Overwrite(journal, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        fs_.Sync(journal);
        if (created) {
            fs_.SyncDirectory(savePath); // only the first two flushes of a save folder
        }
    } catch (const std::exception& failure) {
        Engine::Log::Error("Filed to write file : filepath=" + journal.string());
        Engine::Log::Error(failure.what());
        for (const Change& change : changes) {
            failed.push_back(change.key);
        }
        return 0;
    }
    journal_ = std::move(next);
    ++sequence_;

    // The key files follow the journal; a crash here is put right by the next start.
    int written = 0;
    for (const Change& change : changes) {
        const auto& bytes = journal_.at(change.path.filename().string());
        try {
            putFile(change.path, bytes);
        } catch (const std::exception& failure) {
            Engine::Log::Error("Filed to write file : filepath=" + change.path.string());
            Engine::Log::Error(failure.what());
            failed.push_back(change.key);
            continue;
        }
        if (bytes) {
            cacheDict_.at(change.key).Saved = true;
            ++written;
        } else {
            forget(change.key);
        }
    }
    return written;
}

void DataSerializer::DataSerializerImpl::recover() {
    try {
        journal_ = NewestJournal(fs_, savePath, sequence_);
        int repaired = 0;
        for (const auto& [name, bytes] : journal_) {
            const std::filesystem::path path = savePath / name;
            const SaveFileSystem::Entry entry = fs_.Status(path);
            if (!bytes) {
                if (entry != SaveFileSystem::Entry::Missing) {
                    fs_.Remove(path);
                    ++repaired;
                }
                continue;
            }
            if (entry == SaveFileSystem::Entry::File) {
                try {
                    if (fs_.Read(path) == *bytes) {
                        continue;
                    }
                } catch (const SaveFileUnreadable&) {
                    continue; // kept as it is; the read that comes reports it
                }
            }
            try {
                putFile(path, bytes);
                ++repaired;
            } catch (const std::exception& failure) {
                Engine::Log::Error("Filed to write file : filepath=" + path.string());
                Engine::Log::Error(failure.what());
            }
        }
        if (repaired > 0) {
            Engine::Log::Info("Finished an interrupted save (" + std::to_string(repaired) +
                              " file(s) put right)");
        }
        // Temporary files are no longer written; one left by an older build never got renamed.
        for (const std::string& name : fs_.List(savePath)) {
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
                fs_.Remove(savePath / name);
            }
        }
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("Could not finish an interrupted save: ") + failure.what());
    }
}
