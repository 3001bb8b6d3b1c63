#pragma once
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/IManager.h"
#include "game/core/ManagerAttribute.h"
#include "game/core/Singleton.h"
#include "game/data/IResourceLoader.h"
#include "game/data/ResCallback.h"
#include "game/data/ResourceLoadTask.h"
#include "game/data/TaskPriority.h"

namespace upright {

// The one way game code loads packaged resources. Asynchronous requests become tasks in one queue per
// priority; a dispatcher routine, once a frame, advances a loading set of at most 8 tasks and refills it
// from the queues (highest priority first) only once the whole set has finished. A request for a path
// already waiting or loading joins that task (moving it up if asked at a higher priority). Loaded
// entries stay in a cache of at most 256 paths that evicts the least often requested one; a cached path
// is served at once. Main thread only.
class ResourcesManager : public Singleton<ResourcesManager>, public IManager, public ManagerAttribute {
public:
    static constexpr std::size_t MAX_LOADING_TASK = 8;
    static constexpr std::size_t MAX_WAITING_TASK = 128;
    static constexpr std::size_t MaxCacheCount = 256;

    // Loads through the engine's Resources unless given another loader.
    explicit ResourcesManager(std::unique_ptr<IResourceLoader> loader = nullptr);
    ~ResourcesManager() override;

    // Marks the manager ready and starts the dispatcher on the scene-utility object.
    void Init() override;
    void Release() override {}
    // Init with the dispatcher hosted by the given component (tests, or a host of the caller's choice).
    void InitOn(engine::Component& host);

    // The cached entry, after calling the callback with it at once; or nullptr, and the callback comes
    // when the load completes (from the dispatcher, with an entry whose asset may be null).
    std::shared_ptr<ResourceItem> LoadAssetAsync(const std::string& path,
                                                 const ResLoadCallback& callback = {},
                                                 std::shared_ptr<ResLoadParam> customParam = nullptr,
                                                 TaskPriority priority = TaskPriority::Normal);
    // Loads at once, bypassing the queue; a path with no asset stays cached as an empty entry.
    std::shared_ptr<ResourceItem> LoadAssetSync(const std::string& path);
    // Loads at once as T; nullptr (logged) when the path holds nothing, which is then not cached.
    template <typename T> std::shared_ptr<T> LoadAssetSync(const std::string& path) {
        const std::shared_ptr<ResourceItem> item = LoadAssetSyncTyped(typeid(T), path);
        return item ? item->ResourceAs<T>() : nullptr;
    }

    // Inserts an entry, evicting one first when the cache is full. Throws std::invalid_argument for a
    // null entry or a key that is already cached (and then evicts nothing).
    void Cache(const std::string& key, std::shared_ptr<ResourceItem> item);
    void RemoveFromCache(const std::string& key);

    // Inspection, for tests and diagnostics.
    bool IsInited() const { return m_Inited; }
    std::shared_ptr<ResourceItem> CachedItem(const std::string& key) const;
    std::size_t CacheCount() const { return m_CacheIndex.size(); }
    const std::vector<std::shared_ptr<ResourceLoadTask>>& LoadingTasks() const { return m_loadingTask; }
    std::size_t WaitingCount() const;
    IResourceLoader& Loader() { return *m_Loader; }
    // Loads from now on go through this loader (the engine's Resources when null); loads in flight and
    // cached entries stay as they are. For tests and tools that decide when loads complete.
    void SetLoader(std::unique_ptr<IResourceLoader> loader);

private:
    using TaskQueue = std::deque<std::shared_ptr<ResourceLoadTask>>;

    std::shared_ptr<ResourceLoadTask> GetWatingTaskInQueue(const std::string& path) const;
    std::shared_ptr<ResourceLoadTask> CheckTaskPriority(const std::shared_ptr<ResourceLoadTask>& task,
                                                        TaskPriority priority);
    void EnqueueTask(const std::shared_ptr<ResourceLoadTask>& task);
    std::size_t GetLoadingTask();
    engine::Routine RunLoadingTask();
    void StepLoadingSet();
    void RemoveFromLoadingSet(const ResourceLoadTask* task);
    std::shared_ptr<ResourceItem> LoadAssetSyncTyped(std::type_index type, const std::string& path);
    const std::string* EvictionVictim() const;

    std::unique_ptr<IResourceLoader> m_Loader;
    // Waiting tasks by priority value; searched in the order Normal, Highest, Low.
    std::map<int, TaskQueue> LoadTaskDic;
    std::vector<std::shared_ptr<ResourceLoadTask>> m_loadingTask;
    // The cache keeps insertion slots like a hash map with a free list: a removed entry's slot is reused
    // by the next insertion, and eviction scans the slots in order.
    struct CacheSlot {
        std::string key;
        std::shared_ptr<ResourceItem> item;
        bool used = false;
    };
    std::vector<CacheSlot> m_CacheSlots;
    std::vector<std::size_t> m_FreeSlots;
    std::unordered_map<std::string, std::size_t> m_CacheIndex;
    int m_PriorityCount = static_cast<int>(TaskPriority::Count) - 1;
    bool m_Inited = false;
};

} // namespace upright
