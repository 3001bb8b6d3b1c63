#pragma once

namespace engine {

// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,          // newtons, integrated over the next step; depends on mass
    Acceleration,   // metres per second squared over the next step; ignores mass
    Impulse,        // newton seconds, an instant change of momentum; depends on mass
    VelocityChange, // metres per second, an instant change of velocity; ignores mass
};

} // namespace engine
