/*
 * Answers resource requests from a cache or through queued tasks. An asynchronous request that
 * misses the cache joins the task already loading or waiting for its path, or becomes a new
 * waiting task. The dispatcher steps the loading set once a frame; a finishing task caches its
 * entry and runs its callbacks inside that step, so callbacks can re-enter the manager and change
 * the set, the queues and the cache. Synchronous loads skip the queues but share the cache. InitOn
 * has to run first, because until then loads only log an error and return null.
 */
#include "game/data/ResourcesManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/SceneUtils.h"
#include "game/data/EngineResourceLoader.h"

namespace upright {
namespace {

constexpr const char* NOT_INITED =
    "Load resource error!!! please run loading task before loading a resource!";

} // namespace

ResourcesManager::ResourcesManager(std::unique_ptr<IResourceLoader> loader)
    : m_Loader(loader ? std::move(loader) : std::make_unique<EngineResourceLoader>()) {
    // Creates all three queues up front: GetWatingTaskInQueue is const and reads them with at(),
    // which throws for a missing key.
    for (TaskPriority priority : {TaskPriority::Normal, TaskPriority::Highest, TaskPriority::Low}) {
        LoadTaskDic[static_cast<int>(priority)];
    }
    m_loadingTask.reserve(MAX_LOADING_TASK);
    m_CacheSlots.reserve(MaxCacheCount);
}

ResourcesManager::~ResourcesManager() = default;

void ResourcesManager::SetLoader(std::unique_ptr<IResourceLoader> loader) {
    m_Loader = loader ? std::move(loader) : std::make_unique<EngineResourceLoader>();
}

void ResourcesManager::Init() {
    SceneUtils* host = SceneUtils::Instance();
    if (host == nullptr) {
        engine::Log::Error("ResourcesManager: no scene-utility object to run the loading queue on");
        return;
    }
    InitOn(*host);
}

// Call it once per manager, since each call starts another dispatcher on the same loading set.
void ResourcesManager::InitOn(engine::Component& host) {
    m_Inited = true;
    host.StartRoutine(RunLoadingTask());
}

std::shared_ptr<ResourceItem> ResourcesManager::LoadAssetAsync(const std::string& path,
                                                               const ResLoadCallback& callback,
                                                               std::shared_ptr<ResLoadParam> customParam,
                                                               TaskPriority priority) {
    if (!m_Inited) {
        engine::Log::Error(NOT_INITED);
        return nullptr;
    }
    if (const auto found = m_CacheIndex.find(path); found != m_CacheIndex.end()) {
        // An entry whose asset is null is a hit too, so a path that failed to load is not tried
        // again while it stays cached. The copied pointer keeps the entry alive even if the
        // callback causes its eviction.
        std::shared_ptr<ResourceItem> item = m_CacheSlots[found->second].item;
        if (!item) {
            engine::Log::Error("Load resource error: " + path);
            return nullptr;
        }
        item->RefreshRequest();
        if (callback) {
            callback(item, customParam);
        }
        return item;
    }
    std::shared_ptr<ResourceLoadTask> task;
    const auto loading = std::find_if(m_loadingTask.begin(), m_loadingTask.end(),
                                      [&](const auto& candidate) { return candidate->Path() == path; });
    // Both places must be searched, because GetLoadingTask takes a task out of its queue when it
    // moves it into the loading set.
    if (loading != m_loadingTask.end()) {
        task = *loading;
    } else {
        task = GetWatingTaskInQueue(path);
    }
    if (task) {
        // The callback goes to whichever task is current after the check; an upgraded one shares
        // the old queue, so earlier callbacks still come first.
        CheckTaskPriority(task, priority)->AddCallback(callback, std::move(customParam));
        return nullptr;
    }
    task = std::make_shared<ResourceLoadTask>(path, priority);
    task->AddCallback(callback, std::move(customParam));
    EnqueueTask(task);
    return nullptr;
}

std::shared_ptr<ResourceLoadTask> ResourcesManager::GetWatingTaskInQueue(const std::string& path) const {
    for (TaskPriority priority : {TaskPriority::Normal, TaskPriority::Highest, TaskPriority::Low}) {
        for (const auto& task : LoadTaskDic.at(static_cast<int>(priority))) {
            // A superseded task only waits to be dropped; upgrading it again would load the path twice.
            if (task->Path() == path && task->state != LoadTaskState::Invalid) {
                return task;
            }
        }
    }
    return nullptr;
}

// Returns the task that should now receive callbacks. A Normal (1) task asked for at Low (0) or
// Normal is kept; asked for at Highest (2) it is replaced by a clone at the back of the Highest
// queue.
std::shared_ptr<ResourceLoadTask>
ResourcesManager::CheckTaskPriority(const std::shared_ptr<ResourceLoadTask>& task, TaskPriority priority) {
    if (static_cast<int>(task->priority) >= static_cast<int>(priority)) {
        return task;
    }
    RemoveFromLoadingSet(task.get());
    // A waiting task is left in its old queue and only marked, and GetLoadingTask discards it when
    // it reaches the front. Without the mark both tasks would load the path.
    task->state = LoadTaskState::Invalid;
    std::shared_ptr<ResourceLoadTask> replacement = task->Clone();
    replacement->priority = priority;
    EnqueueTask(replacement);
    return replacement;
}

// The limit only logs: the 129th waiting task is still queued. Superseded tasks count as well
// until they are discarded, so an upgrade of a waiting task raises the count by one.
void ResourcesManager::EnqueueTask(const std::shared_ptr<ResourceLoadTask>& task) {
    task->state = LoadTaskState::Waiting;
    LoadTaskDic[static_cast<int>(task->priority)].push_back(task);
    const std::size_t waiting = WaitingCount();
    if (waiting > MAX_WAITING_TASK) {
        engine::Log::Error("resLoading queue reach max num: " + std::to_string(waiting));
    }
}

std::size_t ResourcesManager::WaitingCount() const {
    std::size_t sum = 0;
    for (const auto& [priority, queue] : LoadTaskDic) {
        sum += queue.size();
    }
    return sum;
}

// Fills the loading set from the most urgent queue down, first in first out within each, and
// returns its size. With 3 Highest and 10 Normal tasks waiting and the set empty, it takes all 3
// and the first 5 Normal ones. Discarded Invalid tasks use up no place.
std::size_t ResourcesManager::GetLoadingTask() {
    if (m_loadingTask.size() >= MAX_LOADING_TASK) {
        return m_loadingTask.size();
    }
    for (int priority = m_PriorityCount; priority >= 0; --priority) {
        TaskQueue& queue = LoadTaskDic[priority];
        while (!queue.empty()) {
            if (m_loadingTask.size() >= MAX_LOADING_TASK) {
                return MAX_LOADING_TASK;
            }
            std::shared_ptr<ResourceLoadTask> task = std::move(queue.front());
            queue.pop_front();
            if (task->state != LoadTaskState::Invalid) {
                m_loadingTask.push_back(std::move(task));
            }
        }
    }
    return m_loadingTask.size();
}

// Endless coroutine that uses this manager's members after every resume, so the manager must
// outlive it. Both paths through the loop wait for the next frame; without that an idle queue
// would spin forever.
engine::Routine ResourcesManager::RunLoadingTask() {
    while (true) {
        if (m_loadingTask.empty()) {
            GetLoadingTask();
            if (m_loadingTask.empty()) {
                co_await engine::NextFrame{};
                continue;
            }
        }
        // A batch taken just above is stepped in the same frame, so its platform loads start
        // without a frame's delay.
        StepLoadingSet();
        co_await engine::NextFrame{};
    }
}

void ResourcesManager::StepLoadingSet() {
    // Callbacks run inside a step and may add requests or move tasks out of the set, so walk a copy and
    // act only on tasks still in the set.
    const std::vector<std::shared_ptr<ResourceLoadTask>> tasks = m_loadingTask;
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
        ResourceLoadTask& task = **it;
        // A callback run earlier in this walk may have upgraded this task to a higher priority,
        // which takes it out of the set; its clone waits in a queue instead.
        const bool inSet = std::find(m_loadingTask.begin(), m_loadingTask.end(), *it) != m_loadingTask.end();
        if (!inSet) {
            continue;
        }
        if (task.state == LoadTaskState::Invalid) {
            RemoveFromLoadingSet(&task);
            continue;
        }
        // Falls through to the Loading check, so a task's first visit already starts its request
        // and can even finish it.
        if (task.state == LoadTaskState::Waiting) {
            task.state = LoadTaskState::Loading;
        }
        if (task.state == LoadTaskState::Loading) {
            task.LoadTask(*this);
        }
        if (task.state == LoadTaskState::Done || task.state == LoadTaskState::Error) {
            RemoveFromLoadingSet(&task);
        }
    }
}

void ResourcesManager::RemoveFromLoadingSet(const ResourceLoadTask* task) {
    std::erase_if(m_loadingTask, [task](const auto& candidate) { return candidate.get() == task; });
}

std::shared_ptr<ResourceItem> ResourcesManager::LoadAssetSync(const std::string& path) {
    if (!m_Inited) {
        engine::Log::Error(NOT_INITED);
        return nullptr;
    }
    std::shared_ptr<ResourceItem> item = CachedItem(path);
    if (!item) {
        // Tasks pending for the same path are not consulted; when one finishes later, its attempt
        // to cache is refused and logged, and its callbacks still run.
        item = std::make_shared<ResourceItem>(path, m_Loader->Load(path));
        Cache(path, item);
    }
    item->RefreshRequest();
    return item;
}

// The type matters only to the loader on a miss. A cached entry is returned whatever its asset's
// type, and the template caller's cast then yields null on a mismatch.
std::shared_ptr<ResourceItem> ResourcesManager::LoadAssetSyncTyped(std::type_index type,
                                                                   const std::string& path) {
    if (!m_Inited) {
        engine::Log::Error(NOT_INITED);
        return nullptr;
    }
    std::shared_ptr<ResourceItem> item = CachedItem(path);
    if (!item) {
        item = std::make_shared<ResourceItem>(path, m_Loader->Load(type, path));
        Cache(path, item);
    }
    item->RefreshRequest();
    // Also removes an empty entry left by an untyped or asynchronous load, so the next request
    // goes to the loader again.
    if (!item->Resource()) {
        RemoveFromCache(path);
        engine::Log::Error("Load resource error!!! no this resource: " + path);
        return nullptr;
    }
    return item;
}

std::shared_ptr<ResourceItem> ResourcesManager::CachedItem(const std::string& key) const {
    const auto found = m_CacheIndex.find(key);
    return found == m_CacheIndex.end() ? nullptr : m_CacheSlots[found->second].item;
}

// The least often requested entry; among equals the least recently requested, and among exact ties the
// last one scanned.
const std::string* ResourcesManager::EvictionVictim() const {
    const CacheSlot* candidate = nullptr;
    for (const CacheSlot& slot : m_CacheSlots) {
        if (!slot.used) {
            continue;
        }
        if (candidate == nullptr) {
            candidate = &slot;
            continue;
        }
        const int count = slot.item ? slot.item->RequestNum() : 0;
        const int candidateCount = candidate->item ? candidate->item->RequestNum() : 0;
        const float latest = slot.item ? slot.item->LatestRequest() : 0.0f;
        const float candidateLatest = candidate->item ? candidate->item->LatestRequest() : 0.0f;
        // Because of the <=, a later slot wins a tie. With request counts 3, 1, 1 and times 9, 5,
        // 5 the second slot beats the first on count, then the third beats the second on the equal
        // time.
        if (count < candidateCount || (count == candidateCount && latest <= candidateLatest)) {
            candidate = &slot;
        }
    }
    return candidate ? &candidate->key : nullptr;
}

void ResourcesManager::Cache(const std::string& key, std::shared_ptr<ResourceItem> item) {
    if (!item) {
        throw std::invalid_argument("no entry to cache under \"" + key + "\"");
    }
    if (m_CacheIndex.contains(key)) {
        throw std::invalid_argument("the path \"" + key + "\" is already cached");
    }
    // Evicting before the insertion keeps the new entry, whose count may still be 0, from being
    // chosen as the victim itself.
    if (m_CacheIndex.size() >= MaxCacheCount) {
        if (const std::string* victim = EvictionVictim()) {
            // The victim's key lives in the slot that removal overwrites, so a copy is passed.
            RemoveFromCache(std::string(*victim));
        }
    }
    CacheSlot entry{key, std::move(item), true};
    // This is the index push_back will fill when no freed slot is available.
    std::size_t slot = m_CacheSlots.size();
    if (!m_FreeSlots.empty()) {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
        m_CacheSlots[slot] = std::move(entry);
    } else {
        m_CacheSlots.push_back(std::move(entry));
    }
    m_CacheIndex.emplace(key, slot);
}

void ResourcesManager::RemoveFromCache(const std::string& key) {
    const auto found = m_CacheIndex.find(key);
    if (found == m_CacheIndex.end()) {
        return;
    }
    // The slot is blanked rather than erased, because erasing would shift later slots and break
    // the positions held in m_CacheIndex. Anyone still holding the entry keeps it alive.
    m_CacheSlots[found->second] = CacheSlot{};
    m_FreeSlots.push_back(found->second);
    m_CacheIndex.erase(found);
}

} // namespace upright
