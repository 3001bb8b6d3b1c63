/*
 * Registers two test components and describes their fields by name, which lets templates and
 * clones fill them. Awake then records what the references held at that moment, so tests can tell
 * whether the whole tree was filled first.
 */
#include "tests/engine/assets/Probe.h"

#include "engine/core/Transform.h"

namespace engine::test {

UPRIGHT_COMPONENT(Probe);
UPRIGHT_COMPONENT(Gauge);

void Probe::DescribeFields(ComponentFields<Probe>& fields) {
    fields.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("precise", &Probe::precise)
        .Field("label", &Probe::label)
        .Field("offset2", &Probe::offset2)
        .Field("offset3", &Probe::offset3)
        .Field("offset4", &Probe::offset4)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("shade", &Probe::shade)
        .Field("weights", &Probe::weights)
        .Field("labels", &Probe::labels)
        .Enum("mode", &Probe::mode, {{"Loop", Mode::Loop}, {"Once", Mode::Once}})
        .Field("self", &Probe::self)
        .Field("pivot", &Probe::pivot)
        .Field("peer", &Probe::peer)
        .Field("points", &Probe::points)
        .Field("note", &Probe::note);
}

void Probe::Awake() {
    // With no peer this stays at -1, the same value as when Awake has not run.
    peerCountAtAwake = peer ? peer->count : -1;
    // Only x is looked at, so a pivot placed at x = 0 reads as not placed.
    pivotSetAtAwake = pivot && pivot->LocalPosition().x != 0;
}

void Gauge::DescribeFields(ComponentFields<Gauge>& fields) {
    fields.Field("level", &Gauge::level).Field("probe", &Gauge::probe);
}

} // namespace engine::test
