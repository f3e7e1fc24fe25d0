/*
 * Keeps keyed values in a memory cache backed by files, and flushes changes on Apply. A read looks
 * in cacheDict_ first, then getCacheData loads the file named by the key's hash and caches the
 * result. SetData and RemoveData touch only the cached entry until Apply hands keys to commit,
 * with order_ listing the cached keys in order of arrival. The static functions forward to one
 * shared store, which instance() builds on first use and Reset destroys. If the directory cannot
 * be set up, the store carries on in memory.
 */
#include "game/persistence/DataSerializer.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/time/FrameLoop.h"
#include "game/persistence/CryptoUtil.h"
#include "game/persistence/PosixFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A static inside a function is built on the first call, so use from another file's static
// initialisation still finds it ready. It holds null until instance() fills it.
std::unique_ptr<DataSerializer::DataSerializerImpl>& Instance() {
    static std::unique_ptr<DataSerializer::DataSerializerImpl> instance;
    return instance;
}

// Gives the pointer by reference so UseFileSystem can set it. Null selects the real file system,
// and the object is not owned here.
SaveFileSystem*& FileSystemOverride() {
    static SaveFileSystem* fileSystem = nullptr;
    return fileSystem;
}

using PosixFile::Descriptor;
using PosixFile::ThrowErrno;

// Returns only after the bytes have been synced, which must come before the rename in WriteFile:
// otherwise a power cut could leave the final name on an incomplete file. Taking head and body
// separately spares the caller copying the payload behind its flag byte.
void WriteDurably(const std::filesystem::path& path, std::span<const std::uint8_t> head,
                  std::span<const std::uint8_t> body) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        ThrowErrno("Cannot create", path);
    }
    PosixFile::WriteAll(file, {head, body}, path);
    if (::fsync(file.Get()) != 0) {
        ThrowErrno("Cannot sync", path);
    }
    // Closed explicitly because close can still report a write error, which would otherwise go
    // unnoticed.
    if (!file.Close()) {
        ThrowErrno("Cannot close", path);
    }
}

// Syncing a file covers its contents, not its name. The directory needs its own sync before a
// rename is sure to survive a power cut.
void SyncDirectory(const std::filesystem::path& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
        ThrowErrno("Cannot sync directory", directory);
    }
}

} // namespace

// --- DataSerializerImpl --------------------------------------------------------------------------

DataSerializer::DataSerializerImpl::DataSerializerImpl(std::filesystem::path directory,
                                                       DataSerializerConfig configuration,
                                                       SaveFileSystem& fileSystem)
    : config(std::move(configuration)), dataDirectory(std::move(directory)),
      savePath(dataDirectory / saveDirectory), fs_(fileSystem) {
    try {
        if (dataDirectory.empty()) {
            throw std::runtime_error("there is no private files directory");
        }
        fs_.CreateDirectories(savePath);
        // The listing itself is not needed; the call makes an unreadable directory fail here and
        // not at some later load.
        static_cast<void>(fs_.List(savePath));
    } catch (const std::exception& failure) {
        // The failure is not passed on. With available_ false, getCacheData and ExistsData answer
        // from the cache alone.
        available_ = false;
        Engine::Log::Error(std::string("Saves are kept in memory only and will be lost at exit: ") +
                           failure.what());
        return;
    }
    // Runs before any key can be read, and only when the directory could be created and listed.
    recover();
}

// The hash gives a name of 64 hex digits whatever the key contains, so slashes or a very long key
// do no harm. The key cannot be read back from the name.
std::filesystem::path DataSerializer::DataSerializerImpl::GetFilePath(const std::string& key) const {
    return savePath / CryptoUtil::Hash(key, CryptoUtil::HashAlgorithm::SHA256);
}

// Returns the entry for a key, loading it on first use, or null when there is no value. Removed
// entries are returned too, so callers have to look at Disabled. The pointer leads into cacheDict_
// and must not be used after forget or ClearAllData.
DataSerializer::CacheData* DataSerializer::DataSerializerImpl::getCacheData(const std::string& key) {
    if (const auto found = cacheDict_.find(key); found != cacheDict_.end()) {
        return &found->second;
    }
    // A held key that is not cached counts as having no value, and its file is not looked at.
    if (!available_ || held_.count(key) != 0) {
        return nullptr;
    }
    const std::filesystem::path path = GetFilePath(key);
    DataValue value;
    try {
        switch (fs_.Status(path)) {
        case SaveFileSystem::Entry::Missing:
            return nullptr;
        case SaveFileSystem::Entry::DanglingLink:
            // insert reports true just the first time, so the error is logged once per key
            // although each lookup comes through here again.
            if (reportedLinks_.insert(key).second) {
                Engine::Log::Error("Save file " + path.string() +
                                   " is a link to nothing; the key has no value");
            }
            return nullptr;
        case SaveFileSystem::Entry::Inaccessible:
            throw SaveFileUnreadable("Cannot look at " + path.string());
        case SaveFileSystem::Entry::Directory:
        case SaveFileSystem::Entry::Other:
            throw std::runtime_error(path.string() + " is not a file");
        case SaveFileSystem::Entry::File:
            break;
        }
        const std::vector<std::uint8_t> bytes = fs_.Read(path);
        if (bytes.size() > MaxFileSize) {
            throw std::runtime_error("Save file " + path.string() + " is too large (" +
                                     std::to_string(bytes.size()) + " bytes)");
        }
        value = BytesToData(bytes, config);
    } catch (const std::exception& failure) {
        Engine::Log::Error("Failed to read file : filepath=" + path.string());
        Engine::Log::Error(failure.what());
        // A bare throw keeps the exception's own type, so a caller can tell SaveFileUnreadable
        // from damaged contents.
        throw;
    }
    // Reached only after the file was decoded, so a failed read leaves no entry and the next
    // lookup tries again. The value equals the file and is therefore entered as saved, where
    // SetData enters false.
    order_.push_back(key);
    return &cacheDict_.emplace(key, CacheData(std::move(value), true)).first->second;
}

void DataSerializer::DataSerializerImpl::SetData(const std::string& key, DataValue data, bool withApply) {
    // monostate is GetValue's answer for a key without a value, so a stored one could not be told
    // apart from it.
    if (std::holds_alternative<std::monostate>(data)) {
        throw std::invalid_argument("Value cannot be null: key=" + key);
    }
    // Looks in the cache only and does not load the old file, so a key whose file is damaged can
    // still be given a new value. A key enters order_ only with a new entry, which keeps it listed
    // once.
    if (const auto found = cacheDict_.find(key); found != cacheDict_.end()) {
        found->second.ChangeData(std::move(data));
    } else {
        order_.push_back(key);
        cacheDict_.emplace(key, CacheData(std::move(data), false));
    }
    if (withApply) {
        Apply(key);
    }
}

DataValue DataSerializer::DataSerializerImpl::GetValue(const std::string& key,
                                                       std::optional<std::size_t> kind) {
    // Taken before getCacheData, which caches what it loads; afterwards a value fresh from its
    // file would look like one that was already there.
    const bool wasCached = cacheDict_.count(key) != 0;
    const CacheData* entry = getCacheData(key);
    if (entry == nullptr || entry->Disabled) {
        return std::monostate{};
    }
    if (kind && !wasCached && entry->Data.index() != *kind) {
        const std::string message =
            std::string("Stored value is ") + DataKindName(entry->Data) + ", not the kind asked for";
        // The entry has to go, because a cached value skips this check: left in place, the next
        // call would pass it on as if it were the right kind.
        forget(key);
        Engine::Log::Error("Failed to read file : filepath=" + GetFilePath(key).string());
        Engine::Log::Error(message);
        throw std::runtime_error(message);
    }
    return entry->Data;
}

bool DataSerializer::DataSerializerImpl::ExistsData(const std::string& key) const {
    if (cacheDict_.count(key) != 0) {
        return true;
    }
    // The same test as in getCacheData, so both agree on which keys are looked up in the files.
    if (!available_ || held_.count(key) != 0) {
        return false;
    }
    const SaveFileSystem::Entry entry = fs_.Status(GetFilePath(key));
    // An inaccessible or odd entry counts as present, so the read that follows reports it.
    return entry != SaveFileSystem::Entry::Missing && entry != SaveFileSystem::Entry::DanglingLink;
}

void DataSerializer::DataSerializerImpl::RemoveData(const std::string& key, bool withApply) {
    CacheData* entry = getCacheData(key);
    if (entry == nullptr) {
        return;
    }
    // The entry is marked, not erased: it hides the stored value from GetValue and stays listed in
    // order_ for the next Apply. Erasing it would let the next read load the file again.
    entry->Saved = false;
    entry->Disabled = true;
    if (withApply) {
        Apply(key);
    }
}

void DataSerializer::DataSerializerImpl::ClearAllData() {
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(savePath, error)) {
        if (file.is_regular_file(error)) {
            std::filesystem::remove(file.path(), error);
        }
    }
    // The cache, its order and the journal are emptied along with the files; an entry left behind
    // could be written out again by a later Apply.
    cacheDict_.clear();
    order_.clear();
    journal_.clear();
}

// Both containers must change together, since Apply takes its keys from order_.
void DataSerializer::DataSerializerImpl::forget(const std::string& key) {
    cacheDict_.erase(key);
    std::erase(order_, key);
}

void DataSerializer::DataSerializerImpl::Apply(const std::optional<std::string>& key) {
    if (key) {
        // A key that is neither cached nor stored has nothing to flush; reading it first keeps
        // the rule that a stored key is loaded (and then is already saved).
        static_cast<void>(getCacheData(*key));
    }
    std::vector<std::string> failed;
    // A single key makes a list of one; without a key the whole of order_ goes to commit. Failures
    // come back in failed, so the count is traced before the exception is thrown.
    const int written = commit(key ? std::vector<std::string>{*key} : order_, failed);
    Engine::Trace::Write("data_flushed", {{"keys", written}});
    if (!failed.empty()) {
        std::string names;
        for (const std::string& each : failed) {
            names += (names.empty() ? "" : ", ") + each;
        }
        throw std::runtime_error("Could not save " + std::to_string(failed.size()) + " key(s): " + names);
    }
}

// Loads the values now so that later reads come from memory. A key without a file is not cached
// and is looked up again later, and the first file that fails to load throws and ends the loop.
void DataSerializer::DataSerializerImpl::PreLoad(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        static_cast<void>(getCacheData(key));
    }
}

// --- Static facade -------------------------------------------------------------------------------

DataSerializer::DataSerializerImpl& DataSerializer::instance() {
    auto& store = Instance();
    if (!store) {
        // The store can be rebuilt after each Reset, but the callback must be registered once;
        // without this flag, every rebuild would add another.
        static bool resetRegistered = false;
        if (!resetRegistered) {
            resetRegistered = true;
            Engine::FrameLoop::RegisterReset([] { Reset(); });
        }
        store = CreateInstance();
    }
    return *store;
}

std::unique_ptr<DataSerializer::DataSerializerImpl> DataSerializer::CreateInstance() {
    // A private files directory that cannot be made leaves the store in memory only (logged by
    // the store): the game plays on and says why nothing is saved.
    std::filesystem::path given;
    try {
        given = Engine::Application::PersistentDataPath();
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
    }
    std::error_code error;
    // An empty path is passed on as it is, so the constructor reports it. weakly_canonical also
    // works when the last parts of the path do not exist yet.
    std::filesystem::path directory = given.empty() ? given : std::filesystem::weakly_canonical(given, error);
    // absolute sets error anew, so if it fails as well, the path is used below as it was given.
    if (error) {
        directory = std::filesystem::absolute(given, error);
    }
    SaveFileSystem* fileSystem = FileSystemOverride();
    return std::make_unique<DataSerializerImpl>(error ? given : directory, DataSerializerConfig{},
                                                fileSystem ? *fileSystem : SaveFileSystem::Real());
}

// Does not call Apply. The next call through instance() builds a new store that reads its files
// afresh.
void DataSerializer::Reset() {
    Instance().reset();
}

// Read only when a store is created, so a store that already exists keeps the file system it was
// built with; call Reset for the change to take effect. The object must outlive its use by the
// store.
void DataSerializer::UseFileSystem(SaveFileSystem* fileSystem) {
    FileSystemOverride() = fileSystem;
}

// This path and savePath are returned as copies, so they stay usable after Reset has destroyed the
// store.
std::filesystem::path DataSerializer::dataDirectory() {
    return instance().dataDirectory;
}
std::filesystem::path DataSerializer::savePath() {
    return instance().savePath;
}
void DataSerializer::SetData(const std::string& key, DataValue data, bool withApply) {
    instance().SetData(key, std::move(data), withApply);
}
bool DataSerializer::IsCached(const std::string& key) {
    return instance().IsCached(key);
}
void DataSerializer::Hold(const std::string& key) {
    instance().Hold(key);
}
bool DataSerializer::ExistsData(const std::string& key) {
    return instance().ExistsData(key);
}
void DataSerializer::RemoveData(const std::string& key, bool withApply) {
    instance().RemoveData(key, withApply);
}
void DataSerializer::ClearAllData() {
    instance().ClearAllData();
}
void DataSerializer::Apply(const std::optional<std::string>& key) {
    instance().Apply(key);
}
void DataSerializer::PreLoad(const std::vector<std::string>& keys) {
    instance().PreLoad(keys);
}
// Changes the live store's configuration, which is consulted at each file read, so set the key
// before the first read of an encrypted file. CreateInstance starts from a default configuration,
// so this and EnableCompression must be called again after Reset.
void DataSerializer::EnableEncryption(const std::string& key, const std::optional<std::string>& iv) {
    instance().config.CryptKey = key;
    instance().config.CryptIv = iv;
}
void DataSerializer::EnableCompression(bool enable) {
    instance().config.EnableCompression = enable;
}
std::filesystem::path DataSerializer::GetFilePath(const std::string& key) {
    return instance().GetFilePath(key);
}

template <class T> T DataSerializer::GetData(const std::string& key) {
    // Putting a default T into the variant yields the index of its kind, which GetValue compares
    // with what the file held.
    return Convert<T>(instance().GetValue(key, DataValue(T{}).index()));
}

// The default stands in only for an absent key. A file that is there but cannot be read, or holds
// another kind, throws, so a damaged save is not mistaken for a fresh start.
template <class T> T DataSerializer::GetData(const std::string& key, const T& defaultValue) {
    return ExistsData(key) ? GetData<T>(key) : defaultValue;
}

// Uses the configuration passed in and does not go through instance(), so the shared store's cache
// and settings play no part.
template <class T>
T DataSerializer::ReadFile(const std::filesystem::path& filePath, const DataSerializerConfig& config) {
    return Convert<T>(ReadValue(filePath, config));
}

// The template bodies are in this source file, so other files can link only to the types
// instantiated here. A new kind needs its own line below, or its callers fail at link time.
#define VELMORA_DATA_KIND(T)                                                                                 \
    template T DataSerializer::GetData<T>(const std::string&);                                               \
    template T DataSerializer::GetData<T>(const std::string&, const T&);                                     \
    template T DataSerializer::ReadFile<T>(const std::filesystem::path&, const DataSerializerConfig&);
VELMORA_DATA_KIND(std::int32_t)
VELMORA_DATA_KIND(std::int64_t)
VELMORA_DATA_KIND(bool)
VELMORA_DATA_KIND(float)
VELMORA_DATA_KIND(std::string)
VELMORA_DATA_KIND(StringList)
#undef VELMORA_DATA_KIND

void DataSerializer::WriteFile(const DataValue& data, const std::filesystem::path& filePath,
                               const DataSerializerConfig& config) {
    // The temporary file sits beside the target because rename works only within one file system.
    // Its fixed name means a leftover from an interrupted write is simply truncated by the next
    // one.
    std::filesystem::path temporary = filePath;
    temporary += ".tmp";
    try {
        std::uint8_t flag = 0;
        const std::vector<std::uint8_t> payload = DataToBytes(data, config, flag);
        // The flag byte makes the file one longer than the payload, and getCacheData accepts up to
        // MaxFileSize: a payload of MaxFileSize - 1 gives the largest file that still loads.
        if (payload.size() >= MaxFileSize) {
            // The reader refuses files this large, so writing one would lose the value.
            throw std::runtime_error("Value too large to save (" + std::to_string(payload.size()) +
                                     " bytes)");
        }
        WriteDurably(temporary, std::span<const std::uint8_t>(&flag, 1), payload);
        // rename replaces the old file in one step: there is never a moment without a file.
        if (::rename(temporary.c_str(), filePath.c_str()) != 0) {
            ThrowErrno("Cannot rename over", filePath);
        }
        SyncDirectory(filePath.parent_path());
    } catch (const std::exception& failure) {
        Engine::Log::Error("Filed to write file : filepath=" + filePath.string());
        Engine::Log::Error(failure.what());
        // The error_code form keeps a failed clean-up from replacing the exception being rethrown.
        // If only the directory sync failed, the temporary is already renamed: nothing is left to
        // remove, and the new file is in place although the call throws.
        std::error_code error;
        std::filesystem::remove(temporary, error);
        throw;
    }
}
