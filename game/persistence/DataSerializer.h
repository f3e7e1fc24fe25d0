#pragma once
// A small persistent key-value store: one file per key in "serialize_data" under the private
// files directory, values cached in memory and written only when the owner flushes (Apply).
//
//   DataSerializer::SetData("level", std::int32_t{3});   // cached, not yet on disk
//   int level = DataSerializer::GetData<std::int32_t>("level", 1);
//   DataSerializer::Apply();                             // writes every unsaved key
//
// A key's file is named by the lowercase hex SHA-256 of the key and holds a flag byte (Flags)
// then the value as an MS-NRBF stream (Nrbf.h), gzip-compressed and/or AES-encrypted when those
// options are on.
//
// A flush is all-or-nothing across keys, so saved values never disagree with each other after a
// crash, and it costs one fsync however many keys changed: the new bytes of every changed file
// (and the keys to delete) go into a save journal, "saves.journal.0" or ".1" in turn, which
// holds every file the store has written (carried over from flush to flush, a few kilobytes) and
// ends with a digest of itself; once that journal is synced, the key files are overwritten in
// place, without syncs of their own (a rename per file would cost a flush of its own on some
// file systems). Creating a store takes the newest whole journal and puts right any key file
// that differs from it (torn by a crash, lost in a power cut) before anything reads it, then
// removes leftover "<file>.tmp" files; a torn journal is ignored, leaving the previous one.
// SaveFileSystem.h is the seam under it. A key that cannot be written is logged and left unsaved
// for the next flush; the others are still written.
//
// Failures are logged at error level and thrown to the caller; a read failure caches nothing and
// leaves the file alone. A save directory that cannot be created or read leaves the store in
// memory only (logged once; Available() is false). The process-wide store is created on first
// use and dropped by Reset (run by FrameLoop::ResetAll), which loses unsaved values. Main thread.
//
// Value kinds: std::int32_t, std::int64_t, bool, float, std::string, StringList. Pass values of
// exactly these types (SetData("coin", 5) stores an Int32; use std::int64_t{5} for Int64).

#include "game/persistence/DataValue.h"
#include "game/persistence/SaveFileSystem.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DataSerializer {
public:
    enum class Flags : std::uint8_t { None = 0, Crypt = 1, Compress = 2 };

    struct DataSerializerConfig {
        std::optional<std::string> CryptKey; // none: no encryption
        std::optional<std::string> CryptIv;  // none: derived from the key
        bool EnableCompression = false;
    };

    class CacheData {
    public:
        CacheData(DataValue data, bool saved) : Data(std::move(data)), Saved(saved) {}
        void ChangeData(DataValue data) {
            Data = std::move(data);
            Saved = false;
            Disabled = false;
        }
        DataValue Data;
        bool Saved = false;    // the file holds Data
        bool Disabled = false; // marked for deletion at the next flush
    };

    class DataSerializerImpl {
    public:
        // Creates savePath (with parents) if missing and finishes or drops an interrupted flush.
        // A directory that cannot be created or read is logged and leaves the store in memory.
        DataSerializerImpl(std::filesystem::path dataDirectory, DataSerializerConfig config,
                           SaveFileSystem& fileSystem = SaveFileSystem::Real());

        void SetData(const std::string& key, DataValue data, bool withApply);
        // With `kind` (a DataValue index), a value just loaded from its file that is of another
        // kind is dropped again and reported like an unreadable file.
        [[nodiscard]] DataValue GetValue(const std::string& key,
                                         std::optional<std::size_t> kind = std::nullopt);
        [[nodiscard]] bool ExistsData(const std::string& key) const;
        [[nodiscard]] bool IsCached(const std::string& key) const { return cacheDict_.count(key) != 0; }
        void RemoveData(const std::string& key, bool withApply);
        void ClearAllData();
        void Apply(const std::optional<std::string>& key);
        void PreLoad(const std::vector<std::string>& keys);
        [[nodiscard]] std::filesystem::path GetFilePath(const std::string& key) const;
        // The cached entry of the key, loading it from its file first; nullptr when neither.
        [[nodiscard]] CacheData* getCacheData(const std::string& key);
        // Keeps the key's file as it is for the rest of the run: its value lives in memory only
        // (used for a file that exists but cannot be read, so a good file is not overwritten).
        void Hold(const std::string& key) { held_.insert(key); }
        // False when the save directory could not be created or read: values live in memory only.
        [[nodiscard]] bool Available() const { return available_; }

        DataSerializerConfig config;
        const std::filesystem::path dataDirectory;
        const std::filesystem::path savePath;

        // The two save journals, written in turn ("saves.journal.0", "saves.journal.1").
        static constexpr const char* journalPrefix = "saves.journal.";
        // A journal's files: name -> bytes, or nullopt for a file to delete.
        using JournalFiles = std::map<std::string, std::optional<std::vector<std::uint8_t>>>;
        // The newest whole journal in `savePath` (empty when there is none), read with the real
        // file system. Sequence number out through `sequence` when given.
        [[nodiscard]] static JournalFiles ReadJournal(const std::filesystem::path& savePath,
                                                      std::uint64_t* sequence = nullptr);

    private:
        // Writes the unsaved ones among `keys` as one all-or-nothing set; returns the number of
        // files written. Adds the keys it could not write to `failed` (each one logged).
        int commit(const std::vector<std::string>& keys, std::vector<std::string>& failed);
        // At creation: puts the key files right from the newest journal, removes temporary files.
        void recover();
        // Overwrites one key file or deletes it.
        void putFile(const std::filesystem::path& path,
                     const std::optional<std::vector<std::uint8_t>>& bytes);
        void forget(const std::string& key);

        SaveFileSystem& fs_;
        bool available_ = true;
        std::unordered_set<std::string> held_;
        std::unordered_set<std::string> reportedLinks_;
        JournalFiles journal_;       // what the newest journal holds
        std::uint64_t sequence_ = 0; // of the newest journal; the next is written to the other slot

        // Keys in first-touch order, so a flush writes in the cache's own order.
        std::vector<std::string> order_;
        std::unordered_map<std::string, CacheData> cacheDict_;
    };

    static constexpr const char* saveDirectory = "serialize_data";
    // Files larger than this are refused unread.
    static constexpr std::uintmax_t MaxFileSize = 16u << 20;

    // --- The process-wide store ------------------------------------------------------------------
    [[nodiscard]] static std::filesystem::path dataDirectory();
    [[nodiscard]] static std::filesystem::path savePath();

    // Throws std::invalid_argument for a null value (the cache is unchanged).
    static void SetData(const std::string& key, DataValue data, bool withApply = false);
    // The value converted to T; T's zero value (empty text or list) when the key has none or is
    // marked for deletion. Throws std::runtime_error when the file is unreadable or the value is
    // of another kind.
    template <class T> [[nodiscard]] static T GetData(const std::string& key);
    template <class T> [[nodiscard]] static T GetData(const std::string& key, const T& defaultValue);
    [[nodiscard]] static bool ExistsData(const std::string& key);
    // The key has an entry in memory (a read failure leaves none).
    [[nodiscard]] static bool IsCached(const std::string& key);
    // See DataSerializerImpl::Hold.
    static void Hold(const std::string& key);
    static void RemoveData(const std::string& key, bool withApply = false);
    static void ClearAllData();
    // Flushes one key, or every cached key; writes the trace event data_flushed {keys}.
    static void Apply(const std::optional<std::string>& key = std::nullopt);
    static void PreLoad(const std::vector<std::string>& keys);
    static void EnableEncryption(const std::string& key, const std::optional<std::string>& iv = std::nullopt);
    static void EnableCompression(bool enable = true);
    [[nodiscard]] static std::filesystem::path GetFilePath(const std::string& key);

    [[nodiscard]] static DataSerializerImpl& instance();
    // An independent store in the same directory with a default configuration.
    [[nodiscard]] static std::unique_ptr<DataSerializerImpl> CreateInstance();
    // Drops the process-wide store; the next use creates it again from the current data path.
    static void Reset();
    // The file system the process-wide store is next created on (nullptr: the real one). For
    // tests; kept across Reset. The object must outlive every store created on it.
    static void UseFileSystem(SaveFileSystem* fileSystem);

    // --- Without a store -------------------------------------------------------------------------
    // T's zero value if the file does not exist, else BytesToData of its content.
    template <class T>
    [[nodiscard]] static T ReadFile(const std::filesystem::path& filePath,
                                    const DataSerializerConfig& config);
    // The file's value, null when the file does not exist. Throws SaveFileUnreadable when the
    // file cannot be opened or read, std::runtime_error when its content is damaged.
    [[nodiscard]] static DataValue ReadValue(const std::filesystem::path& filePath,
                                             const DataSerializerConfig& config);
    // Throws std::runtime_error (NrbfError for a malformed stream).
    [[nodiscard]] static DataValue BytesToData(std::span<const std::uint8_t> bytes,
                                               const DataSerializerConfig& config);
    template <class T>
    [[nodiscard]] static T BytesToData(std::span<const std::uint8_t> bytes,
                                       const DataSerializerConfig& config) {
        return Convert<T>(BytesToData(bytes, config));
    }
    static void WriteFile(const DataValue& data, const std::filesystem::path& filePath,
                          const DataSerializerConfig& config);
    [[nodiscard]] static std::vector<std::uint8_t>
    DataToBytes(const DataValue& data, const DataSerializerConfig& config, std::uint8_t& flag);
    [[nodiscard]] static std::vector<std::uint8_t> DataToBytes(const DataValue& data,
                                                               const DataSerializerConfig& config);

    // The value as T: null gives T's zero value, another kind throws std::runtime_error.
    template <class T> [[nodiscard]] static T Convert(const DataValue& value);
};

template <class T> T DataSerializer::Convert(const DataValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return T{};
    }
    if (const T* typed = std::get_if<T>(&value)) {
        return *typed;
    }
    throw std::runtime_error(std::string("Stored value is ") + DataKindName(value) + ", not " +
                             DataKindName(DataValue(T{})));
}
