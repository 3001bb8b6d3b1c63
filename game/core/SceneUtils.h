#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "game/core/ComponentSingleton.h"

namespace upright {

// A scene-object singleton that gives plain objects a frame tick and hosts background routines.
class SceneUtils : public ComponentSingleton<SceneUtils> {
public:
    using UpdateAction = engine::Delegate<void(float)>;

    std::string_view TypeName() const override { return "SceneUtils"; }

    // Adds the callback unless an equal one (same object and function) is registered.
    void RegisterUpdate(const UpdateAction& action);
    bool HasRegisterUpdate(const UpdateAction& action) const;
    // Removes the first equal callback, if any.
    void RemoveUpdate(const UpdateAction& action);

    // Calls the callbacks with the frame's unscaled elapsed seconds, last registered first; callbacks
    // without a target object (or whose object is gone) leave the list.
    void Update() override;

    // The callback list; static, so it survives a re-creation of the object.
    static std::vector<UpdateAction>& UpdateQueue();
};

} // namespace upright
