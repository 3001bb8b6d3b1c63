/*
 * Turns SIGUSR1 into screenshots in two steps: the signal handler only adds to an atomic counter,
 * and the end-of-frame hook takes the count and does the capture and file writing, work a signal
 * handler must not do.
 */
#include "apps/upright/ShotOnSignal.h"

#include <atomic>
#include <csignal>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Bitmap.h"
#include "engine/render/RenderSystem.h"

namespace {
std::atomic<int> s_Requests{0};

extern "C" void OnShotSignal(int) {
    s_Requests.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

ShotOnSignal::ShotOnSignal(engine::RenderSystem& render, std::string folder)
    : m_Render(render), m_Folder(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
    std::signal(SIGUSR1, OnShotSignal);
}

ShotOnSignal::~ShotOnSignal() {
    std::signal(SIGUSR1, SIG_DFL);
}

void ShotOnSignal::OnEndOfFrame() {
    // Signals that arrive within one frame share a picture: three leave 3, and the exchange
    // returns 3 and resets it.
    if (s_Requests.exchange(0, std::memory_order_relaxed) == 0) {
        return;
    }
    engine::Bitmap image;
    const std::string path = m_Folder + "/shot-" + std::to_string(++m_Count) + ".png";
    if (m_Render.CaptureScreen(image) && engine::SavePng(image, path)) {
        engine::Log::Info("upright: shot saved " + path);
    } else {
        engine::Log::Error("upright: shot " + path + " was not saved");
    }
}
