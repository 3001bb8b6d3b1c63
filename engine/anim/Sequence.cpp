/*
 * Builds a timeline by taking tweens over from the manager and placing them in a SequenceCore.
 * Building calls pass through Editable, which turns them into no-ops once the sequence is dead or
 * has started. Append and Join work out an offset and leave the rest to Place, while callbacks go
 * straight into the core.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/SequenceCore.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"

namespace engine {

Sequence Sequence::Create() {
    Tween played = TweenManager::Play(std::make_shared<SequenceCore>());
    return Sequence(played.Core());
}

SequenceCore* Sequence::Editable() const {
    // The cast relies on Create being what gives a Sequence its core, and that core is a
    // SequenceCore.
    auto* sequence = static_cast<SequenceCore*>(Live());
    if (sequence != nullptr && sequence->HasStarted()) {
        Log::Warning("Sequence: members can only be added before it starts playing");
        return nullptr;
    }
    return sequence;
}

void Sequence::Place(float offset, std::shared_ptr<TweenCore> member) {
    SequenceCore* sequence = Editable();
    if (sequence == nullptr || !member || !member->IsActive()) {
        return;
    }
    if (member.get() == sequence) {
        Log::Warning("Sequence: a sequence cannot contain itself");
        return;
    }
    if (member->loops < 0) {
        Log::Warning("Sequence: a member with endless loops plays once");
    }
    // From here on the sequence sets the member's playhead; left with the manager as well, it
    // would be advanced twice.
    if (TweenManager* manager = TweenManager::Current()) {
        manager->Detach(member.get());
    }
    sequence->Insert(std::max(0.0f, offset), std::move(member));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceCore* sequence = Editable()) {
        Place(sequence->AppendOffset(), tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (SequenceCore* sequence = Editable()) {
        // Join reuses the offset of the last anchored member: after a 2 s Append and a second
        // Append at 2, it places at 2 too.
        Place(sequence->LastOffset(), tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float offset, const Tween& tween) {
    Place(offset, tween.Core());
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* sequence = Editable()) {
        const float offset = sequence->AppendOffset();
        // Passing false keeps the anchor where it was, so a Join after the callback still lines up
        // with the previous tween.
        sequence->Insert(offset, std::make_shared<CallbackCore>(std::move(callback)), false);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float offset, std::function<void()> callback) {
    if (SequenceCore* sequence = Editable()) {
        sequence->Insert(std::max(0.0f, offset), std::make_shared<CallbackCore>(std::move(callback)), false);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* sequence = Editable()) {
        sequence->AddInterval(std::max(0.0f, seconds));
    }
    return *this;
}

} // namespace engine
