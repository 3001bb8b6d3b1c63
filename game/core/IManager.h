#pragma once

namespace upright {

// A manager the registry creates and initialises once at boot.
class IManager {
public:
    virtual ~IManager() = default;
    // Called once by the registry right after the instance is created.
    virtual void Init() = 0;
    // Called by ManagerSystem::ReleaseSystem at shutdown.
    virtual void Release() = 0;
};

} // namespace upright
