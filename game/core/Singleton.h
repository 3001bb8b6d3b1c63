#pragma once
#include <memory>

namespace upright {

// Base of plain single objects: Instance() creates the one T on first use and keeps it for the process.
// T needs a parameterless constructor that Singleton<T> can reach.
template <typename T> class Singleton {
public:
    static T* Instance() {
        if (!_instance) {
            _instance.reset(new T());
        }
        return _instance.get();
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

} // namespace upright
