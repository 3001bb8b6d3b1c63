/*
 * Plays members by turning the position in a cycle into each member's own time and passing it to
 * SequenceGoto. Lengths are worked out from the members on every request, so nothing has to be
 * updated when one is added.
 */
#include "engine/anim/SequenceCore.h"

#include <algorithm>

namespace engine {
namespace {
float MemberLength(const TweenCore& tween) {
    // An endless member counts as its delay plus one cycle, since its infinite total would keep
    // the sequence from ever ending a cycle.
    return tween.loops < 0 ? tween.delay + tween.CycleDuration() : tween.TotalDuration();
}
} // namespace

float SequenceCore::CycleDuration() const {
    return AppendOffset();
}

float SequenceCore::AppendOffset() const {
    float end = m_Tail;
    for (const auto& item : m_Items) {
        end = std::max(end, item.offset + MemberLength(*item.tween));
    }
    return end;
}

void SequenceCore::Insert(float offset, std::shared_ptr<TweenCore> tween, bool anchor) {
    if (anchor) {
        m_LastOffset = offset;
    }
    m_Items.push_back({offset, std::move(tween)});
}

void SequenceCore::Apply(float within, bool forward) {
    // Forward passes go in placement order, backward passes in reverse, so the member placed last wins
    // a shared property in the direction of play.
    const float position = forward ? within : CycleDuration() - within;
    const auto drive = [&](const Item& item) { item.tween->SequenceGoto(position - item.offset); };
    if (forward) {
        // A member's callback may kill this sequence, so activity is checked before each member.
        for (std::size_t i = 0; i < m_Items.size() && IsActive(); ++i) {
            drive(m_Items[i]);
        }
    } else {
        for (std::size_t i = m_Items.size(); i-- > 0 && IsActive();) {
            drive(m_Items[i]);
        }
    }
}

void SequenceCore::OnCycleEnd(bool) {
    if (loopType == LoopType::Restart) {
        RewindMembers();
    }
}

void SequenceCore::RewindMembers() {
    // Reverse order lets the earliest placed member write last, so its start value stands on a
    // shared property.
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
        it->tween->Rewind();
    }
}

void SequenceCore::Rewind() {
    // The base version would apply position 0, which would start members and fire callbacks placed
    // there.
    RewindMembers();
    m_Completed = false;
    m_Elapsed = 0;
    m_Cycle = 0;
}

void CallbackCore::Rewind() {
    TweenCore::Rewind();
    // Clearing this lets onStart, which holds the callback, fire again on the next pass.
    m_Started = false;
}

} // namespace engine
