// The all-or-nothing flush of the store and the roll-forward that completes it after a crash.
//
// Commit file ("flush.commit", text):
//   velmora-flush 1
//   write <file name> <sha-256 of the temporary file's bytes>
//   remove <file name>
//   end <sha-256 of every line above, newlines included>
// It is written after every temporary file and made durable with them by one sync; only then are
// the files renamed into place. A commit file whose last line does not match is a flush that
// never committed. A "write" whose temporary file is gone or differs was renamed already (or
// belongs to a later, uncommitted flush), so rolling forward twice does no harm.

#include "engine/platform/Log.h"
#include "game/persistence/CryptoUtil.h"
#include "game/persistence/DataSerializer.h"

#include <sstream>

namespace {

std::string Digest(std::span<const std::uint8_t> head, std::span<const std::uint8_t> body) {
    std::string bytes(head.begin(), head.end());
    bytes.append(body.begin(), body.end());
    return CryptoUtil::Hash(bytes, CryptoUtil::HashAlgorithm::SHA256);
}

std::filesystem::path Temporary(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

struct Step {
    std::string key;
    std::filesystem::path path;
    bool remove = false;
    std::string digest; // of the temporary file, for a write
};

std::string CommitText(const std::vector<Step>& steps) {
    std::string body = "velmora-flush 1\n";
    for (const Step& step : steps) {
        body += step.remove ? "remove " + step.path.filename().string() + "\n"
                            : "write " + step.path.filename().string() + " " + step.digest + "\n";
    }
    return body + "end " + CryptoUtil::Hash(body, CryptoUtil::HashAlgorithm::SHA256) + "\n";
}

// The steps of a complete commit file; nullopt for a torn or foreign one.
std::optional<std::vector<Step>> ParseCommit(const std::string& text) {
    const std::size_t endAt = text.rfind("end ");
    if (endAt == std::string::npos || text.compare(0, 16, "velmora-flush 1\n") != 0 ||
        text.substr(endAt) !=
            "end " + CryptoUtil::Hash(text.substr(0, endAt), CryptoUtil::HashAlgorithm::SHA256) + "\n") {
        return std::nullopt;
    }
    std::vector<Step> steps;
    std::istringstream lines(text.substr(16, endAt - 16));
    std::string verb;
    while (lines >> verb) {
        Step step;
        std::string name;
        lines >> name;
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
            return std::nullopt;
        }
        step.path = name;
        if (verb == "write") {
            lines >> step.digest;
        } else if (verb == "remove") {
            step.remove = true;
        } else {
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace

int DataSerializer::DataSerializerImpl::commit(const std::vector<std::string>& keys,
                                               std::vector<std::string>& failed) {
    std::vector<Step> steps;
    for (const std::string& key : keys) {
        const auto found = cacheDict_.find(key);
        if (found == cacheDict_.end() || found->second.Saved || held_.count(key) != 0) {
            continue;
        }
        Step step{key, GetFilePath(key), found->second.Disabled, {}};
        if (!available_) {
            continue; // kept in memory; the store logged why when it was created
        }
        if (!step.remove) {
            const std::filesystem::path temporary = Temporary(step.path);
            try {
                std::uint8_t flag = 0;
                const std::vector<std::uint8_t> payload = DataToBytes(found->second.Data, config, flag);
                if (payload.size() >= MaxFileSize) {
                    // The reader refuses files this large, so writing one would lose the value.
                    throw std::runtime_error("Value too large to save (" + std::to_string(payload.size()) +
                                             " bytes)");
                }
                // A leftover of an earlier failure (even a directory) is ours to clear.
                if (fs_.Status(temporary) != SaveFileSystem::Entry::Missing) {
                    fs_.Remove(temporary);
                }
                const std::span<const std::uint8_t> head(&flag, 1);
                fs_.Write(temporary, head, payload);
                step.digest = Digest(head, payload);
            } catch (const std::exception& failure) {
                Engine::Log::Error("Filed to write file : filepath=" + step.path.string());
                Engine::Log::Error(failure.what());
                try {
                    fs_.Remove(temporary);
                } catch (const std::exception&) {
                    // Reported above; the next flush clears it again.
                }
                failed.push_back(key);
                continue;
            }
        }
        steps.push_back(std::move(step));
    }
    if (steps.empty()) {
        return 0;
    }

    const std::filesystem::path record = savePath / commitFile;
    const auto abandon = [&](const std::exception& failure) {
        Engine::Log::Error("Filed to write file : filepath=" + record.string());
        Engine::Log::Error(failure.what());
        for (const Step& step : steps) {
            failed.push_back(step.key);
            try {
                if (!step.remove) {
                    fs_.Remove(Temporary(step.path));
                }
            } catch (const std::exception&) {
                // The next start removes temporary files that no commit names.
            }
        }
        try {
            fs_.Remove(record);
        } catch (const std::exception&) {
        }
    };
    try {
        const std::string text = CommitText(steps);
        fs_.Write(record, {}, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        fs_.SyncAll(savePath);
    } catch (const std::exception& failure) {
        abandon(failure);
        return 0;
    }

    // Committed: from here a crash is completed by the next start, so every step is applied
    // even if one of them fails.
    int written = 0;
    bool complete = true;
    for (const Step& step : steps) {
        try {
            if (step.remove) {
                fs_.Remove(step.path);
                forget(step.key);
            } else {
                fs_.Rename(Temporary(step.path), step.path);
                cacheDict_.at(step.key).Saved = true;
                ++written;
            }
        } catch (const std::exception& failure) {
            complete = false;
            Engine::Log::Error("Filed to write file : filepath=" + step.path.string());
            Engine::Log::Error(failure.what());
            failed.push_back(step.key);
        }
    }
    try {
        fs_.SyncDirectory(savePath);
        if (complete) {
            fs_.Remove(record);
        }
    } catch (const std::exception& failure) {
        // The commit file stays, so the next start finishes the renames if they were lost.
        Engine::Log::Error(std::string("Could not make the saved files durable: ") + failure.what());
    }
    return written;
}

void DataSerializer::DataSerializerImpl::recover() {
    const std::filesystem::path record = savePath / commitFile;
    try {
        if (fs_.Status(record) == SaveFileSystem::Entry::File) {
            const std::vector<std::uint8_t> bytes = fs_.Read(record);
            const auto steps = ParseCommit(std::string(bytes.begin(), bytes.end()));
            int completed = 0;
            for (const Step& step : steps.value_or(std::vector<Step>{})) {
                const std::filesystem::path path = savePath / step.path;
                if (step.remove) {
                    fs_.Remove(path);
                    continue;
                }
                const std::filesystem::path temporary = Temporary(path);
                if (fs_.Status(temporary) != SaveFileSystem::Entry::File ||
                    Digest({}, fs_.Read(temporary)) != step.digest) {
                    continue;
                }
                fs_.Rename(temporary, path);
                ++completed;
            }
            if (steps) {
                fs_.SyncDirectory(savePath);
                Engine::Log::Info("Finished an interrupted save (" + std::to_string(completed) +
                                  " file(s) put in place)");
            }
            fs_.Remove(record);
        }
        // Whatever temporary file is left was never committed.
        for (const std::string& name : fs_.List(savePath)) {
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
                fs_.Remove(savePath / name);
            }
        }
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("Could not finish an interrupted save: ") + failure.what());
    }
}
