#pragma once
#include <memory>
#include <vector>

#include "engine/anim/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks placed at offsets; one cycle lasts until its last member ends.
class SequenceCore : public TweenCore {
public:
    struct Item {
        float offset;
        std::shared_ptr<TweenCore> tween;
    };

    float CycleDuration() const override;
    // Places a member at an offset; anchor makes it the one the next Join plays alongside.
    void Insert(float offset, std::shared_ptr<TweenCore> tween, bool anchor = true);
    // Where the next Append starts, and where the last placed member started (for Join).
    float AppendOffset() const;
    float LastOffset() const { return m_LastOffset; }
    void AddInterval(float seconds) { m_Tail = AppendOffset() + seconds; }
    const std::vector<Item>& Items() const { return m_Items; }
    void Rewind() override;

protected:
    void Apply(float within, bool forward) override;
    void OnCycleEnd(bool forward) override;

private:
    void RewindMembers();

    std::vector<Item> m_Items;
    float m_Tail = 0;
    float m_LastOffset = 0;
};

// A zero-length sequence member that calls back each time the playhead passes it.
class CallbackCore : public TweenCore {
public:
    explicit CallbackCore(std::function<void()> callback) { onStart = std::move(callback); }
    float CycleDuration() const override { return 0; }
    void Rewind() override;

protected:
    void Apply(float, bool) override {}
};

} // namespace engine
