#pragma once

namespace upright {

// An element of ObjectPoolV2, told when it is handed out and taken back.
class IRecycleObject {
public:
    virtual ~IRecycleObject() = default;
    virtual void OnGet() = 0;
    virtual void OnRelease() = 0;
};

} // namespace upright
