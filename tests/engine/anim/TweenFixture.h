#pragma once
#include "engine/anim/TweenManager.h"
#include "tests/support/RuntimeFixture.h"

namespace engine::test {

// A runtime with a tween manager; Seconds(s) runs s seconds of 1/60 s frames.
class TweenFixture : public RuntimeFixture {
protected:
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    TweenManager tweens{runtime};
};

} // namespace engine::test
