#pragma once

namespace upright {

// Marks a class as a manager of the registry; ManagerSystem's list accepts only classes that carry it.
struct ManagerAttribute {};

} // namespace upright
