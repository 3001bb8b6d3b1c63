#pragma once
#include <functional>

#include "engine/anim/Tween.h"

namespace engine {

class SequenceCore;

// A tween made of tweens: members play one after another (Append), alongside the previous one (Join) or at
// a set time (Insert), with callbacks and pauses between them. A cycle ends when its longest member ends;
// loops, delay, callbacks and Kill work as on any tween. Members are handed over to the sequence: build it
// before it starts playing (the frame it was created in).
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float offset, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float offset, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

private:
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}
    SequenceCore* Editable() const;
    void Place(float offset, std::shared_ptr<TweenCore> member);
};

} // namespace engine
