/*
 * Picks one mover at random and calls Init on it at the start; an empty list is logged as an error
 * and leaves the index at -1.
 */
#include "game/props/ShelfObject.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace upright {

UPRIGHT_COMPONENT(ShelfObject);

void ShelfObject::DescribeFields(engine::ComponentFields<ShelfObject>& fields) {
    fields.Field("movers", &ShelfObject::movers)
        .Enum("mode", &ShelfObject::mode,
              {{"Static", Mode::Static},
               {"HorizontalMove", Mode::HorizontalMove},
               {"VerticalMove", Mode::VerticalMove},
               {"BreakRight", Mode::BreakRight}});
}

void ShelfObject::Start() {
    if (movers.empty()) {
        engine::Log::Error("ShelfObject: \"" + Name() + "\" holds no movers");
        return;
    }
    const int count = static_cast<int>(movers.size());
    // The range excludes count, so 3 movers give 0, 1 or 2. A single mover is taken directly,
    // without drawing from the random source.
    m_Picked = count >= 2 ? engine::Random::Range(0, count) : 0;
    if (GenericInteractive* mover = movers[static_cast<std::size_t>(m_Picked)].Get()) {
        mover->Init();
    }
}

} // namespace upright
