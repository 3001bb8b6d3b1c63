/*
 * Turns an asset type and a resource path into a decoded asset, either at once on the calling
 * thread or as a job on one background thread. Both ways end in LoadUncached, which checks the
 * path, looks in the weak cache, then tries the files of the loaders registered for the type.
 * Asynchronous requests go through EnqueueAssetJob to the Worker, and RunJob marks them done. The
 * cache and the worker each have their own mutex, and neither is held while a file is read or
 * decoded.
 */
#include "engine/assets/Resources.h"

#include <condition_variable>
#include <cxxabi.h>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/assets/AssetJobs.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/PackagedFile.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

// Readable type name for log lines: engine::TextAsset comes out as TextAsset. When demangling
// fails, the raw type name is used.
std::string TypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it goes back through free, which accepts
    // nullptr after a failure.
    std::free(demangled);
    if (name.starts_with("engine::")) {
        name.erase(0, 8);
    }
    return name;
}

// A view of the assets alive, not their owner: whoever loaded an asset keeps it (the game's resource
// queue holds at most its 256 entries), and a second load while it lives shares it. An asset nobody holds
// any more is gone, and the next load reads it again.
struct Cache {
    std::mutex mutex;
    std::map<std::pair<std::type_index, std::string>, std::weak_ptr<Asset>> assets;
};
Cache& GetCache() {
    static Cache* cache = new Cache(); // outlives the worker at exit
    return *cache;
}

// Locking the weak pointer checks and takes ownership in one step, so the asset cannot die between
// the two. An unknown key and an expired entry both give nullptr.
std::shared_ptr<Asset> Cached(std::type_index type, const std::string& path) {
    Cache& cache = GetCache();
    std::lock_guard lock(cache.mutex);
    const auto found = cache.assets.find({type, path});
    return found == cache.assets.end() ? nullptr : found->second.lock();
}

// Finds, reads and decodes; logs why when nothing comes of it. Safe on any thread.
std::shared_ptr<Asset> LoadUncached(std::type_index type, const std::string& path,
                                    std::atomic<float>* progress = nullptr) {
    if (!PackagedFile::IsSafeRelativePath(path)) {
        Log::Error("Resources: invalid resource path \"" + path + "\"");
        return nullptr;
    }
    // Despite the function's name, a live cached copy wins and no file is touched.
    if (auto cached = Cached(type, path)) {
        return cached;
    }
    const auto loaders = AssetLoaderRegistry::ForType(type);
    if (loaders.empty()) {
        Log::Error("Resources: no loader registered for " + TypeName(type) + " (loading \"" + path + "\")");
        return nullptr;
    }
    const std::string folder = Paths::ResourcesPath().string() + "/";
    for (const auto& loader : loaders) {
        for (const auto& extension : loader.extensions) {
            // The first file that can be read decides: if its loader then fails, the remaining
            // extensions and loaders are not tried. Path "A/B" with extension "json" reads folder
            // + "A/B.json".
            auto bytes = PackagedFile::ReadBytes(folder + path + "." + extension);
            if (!bytes) {
                continue;
            }
            if (progress != nullptr) {
                // Half means read but not yet decoded; RunJob stores 1 when the job ends.
                progress->store(0.5f, std::memory_order_release);
            }
            std::shared_ptr<Asset> asset;
            try {
                // Decodes without the cache lock, so a slow file holds up no other lookup. The
                // price is that two threads may decode the same path, which is settled below.
                asset = loader.load(*bytes, path);
            } catch (const std::exception& error) {
                Log::Error("Resources: failed to load \"" + path + "." + extension + "\": " + error.what());
            }
            if (!asset) {
                return nullptr; // the loader logged what was wrong
            }
            // Set before the asset enters the cache, where other threads can find it.
            asset->SetPath(path);
            Cache& cache = GetCache();
            std::lock_guard lock(cache.mutex);
            // Another thread may have loaded it meanwhile; keep one shared copy.
            std::weak_ptr<Asset>& entry = cache.assets[{type, path}];
            // A new key has just been given an empty weak pointer, and lock returns nullptr for
            // that as for an expired one. Either is then pointed at the new asset.
            if (std::shared_ptr<Asset> alive = entry.lock()) {
                return alive;
            }
            entry = asset;
            return asset;
        }
    }
    Log::Warning("Resources: no " + TypeName(type) + " at \"" + path + "\"");
    return nullptr;
}

// Runs one job and publishes its result.
void RunJob(ResourceRequestState& request) {
    try {
        if (request.load) {
            request.asset = request.load(request);
        }
    } catch (const std::exception& error) {
        // A job that throws still goes on to be marked done, so whoever polls it is not left
        // waiting.
        Log::Exception(error);
    }
    // Releases whatever the function captured before the request counts as done.
    request.load = nullptr;
    request.progress.store(1.0f, std::memory_order_release);
    // Stored last, with release order: a thread that sees true through an acquire load also sees
    // the asset written above.
    request.done.store(true, std::memory_order_release);
}

// One background thread works through asynchronous loads in request order.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(m_Mutex);
            // Run tests m_Stop before it looks at the queue, so join waits for the job in hand at
            // most.
            m_Stop = true;
            m_Queue.clear();
        }
        m_Wake.notify_all();
        if (m_Thread.joinable()) {
            m_Thread.join();
        }
    }

    void Enqueue(std::shared_ptr<ResourceRequestState> request) {
        {
            std::lock_guard lock(m_Mutex);
            m_Queue.push_back(std::move(request));
            // The first request starts the thread; testing under the mutex keeps two callers from
            // both starting one.
            if (!m_Thread.joinable()) {
                m_Thread = std::thread([this] { Run(); });
            }
        }
        m_Wake.notify_all();
    }

    void WaitForIdle() {
        std::unique_lock lock(m_Mutex);
        // An empty queue is not enough, because the running job has already left it; m_Busy stands
        // for that one. A job must not wait here, as it would be waiting for itself.
        m_Idle.wait(lock, [this] { return m_Queue.empty() && !m_Busy; });
    }

private:
    void Run() {
        std::unique_lock lock(m_Mutex);
        while (true) {
            m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
            if (m_Stop) {
                return;
            }
            auto request = std::move(m_Queue.front());
            m_Queue.pop_front();
            m_Busy = true;
            // Unlocked while the job runs, so other threads, or the job itself, can enqueue more.
            lock.unlock();
            RunJob(*request);
            lock.lock();
            m_Busy = false;
            if (m_Queue.empty()) {
                m_Idle.notify_all();
            }
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::shared_ptr<ResourceRequestState>> m_Queue;
    std::thread m_Thread;
    bool m_Busy = false;
    bool m_Stop = false;
};

Worker& GetWorker() {
    static Worker worker;
    return worker;
}

std::atomic<bool> g_InlineJobs{false};

} // namespace

void EnqueueAssetJob(std::shared_ptr<ResourceRequestState> request) {
    if (g_InlineJobs.load(std::memory_order_acquire)) {
        // Inline, the job finishes before this returns, so LoadAsync hands back a request already
        // done. Jobs queued before the switch stay with the worker.
        RunJob(*request);
        return;
    }
    GetWorker().Enqueue(std::move(request));
}

void SetAssetJobsInline(bool inlineJobs) {
    g_InlineJobs.store(inlineJobs, std::memory_order_release);
}

bool AssetJobsInline() {
    return g_InlineJobs.load(std::memory_order_acquire);
}

std::shared_ptr<Asset> Resources::Load(std::type_index type, std::string_view path) {
    return LoadUncached(type, std::string(path));
}

std::shared_ptr<ResourceRequestState> Resources::LoadAsync(std::type_index type, std::string_view path) {
    auto request = std::make_shared<ResourceRequestState>(type, std::string(path));
    // Takes the state as a parameter instead of capturing the request, which would make the
    // request own itself through its own function. It must be set before enqueuing, since the
    // worker may start at once.
    request->load = [](ResourceRequestState& state) {
        return LoadUncached(state.type, state.path, &state.progress);
    };
    EnqueueAssetJob(request);
    return request;
}

bool Resources::Exists(std::type_index type, std::string_view path) {
    const std::string text(path);
    if (!PackagedFile::IsSafeRelativePath(text)) {
        return false;
    }
    if (Cached(type, text)) {
        return true;
    }
    // Finding the folder asks the file system; a type nothing loads needs no folder.
    const auto loaders = AssetLoaderRegistry::ForType(type);
    if (loaders.empty()) {
        return false;
    }
    const std::string folder = Paths::ResourcesPath().string() + "/";
    for (const auto& loader : loaders) {
        for (const auto& extension : loader.extensions) {
            // A hit says that the file is there, not that it decodes.
            if (PackagedFile::Exists(folder + text + "." + extension)) {
                return true;
            }
        }
    }
    return false;
}

void Resources::UnloadUnusedAssets() {
    Cache& cache = GetCache();
    std::lock_guard lock(cache.mutex);
    std::erase_if(cache.assets, [](const auto& entry) { return entry.second.expired(); });
}

void Resources::ClearCache() {
    Cache& cache = GetCache();
    std::lock_guard lock(cache.mutex);
    // Assets held elsewhere live on, but the next load of their path makes a second, separate
    // copy.
    cache.assets.clear();
}

void Resources::WaitForIdle() {
    GetWorker().WaitForIdle();
}

std::shared_ptr<Asset> LoadResourceForField(const std::type_info& type, const std::string& path) {
    return Resources::Load(std::type_index(type), path);
}

} // namespace engine
