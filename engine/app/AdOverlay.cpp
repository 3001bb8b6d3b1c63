/*
 * Shows the simulated networks' current ad in an overlay made from a template and passes taps on
 * its buttons back to them. Each frame OnUpdate marks the player as present, builds the overlay
 * once there is something to show, and lets Show bring the panels in line with the networks'
 * state. OnLateUpdate then logs which buttons can be tapped and where. Nodes are looked up by
 * path, and those the template lacks are skipped.
 */
#include "engine/app/AdOverlay.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITap.h"

namespace engine {
namespace {

GameObject* Child(GameObject& root, std::string_view path) {
    Transform* found = root.GetTransform().Find(path);
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

void SetText(GameObject& root, std::string_view path, const std::string& text) {
    if (GameObject* node = Child(root, path)) {
        if (Text* label = node->GetComponent<Text>()) {
            // Show comes here every frame while an ad is up; comparing first leaves an unchanged
            // label untouched.
            if (label->GetText() != text) {
                label->SetText(text);
            }
        }
    }
}

void SetActive(GameObject& root, std::string_view path, bool active) {
    // Compares the node's own flag, not its state in the hierarchy, so a child of a hidden panel
    // is still set correctly.
    if (GameObject* node = Child(root, path); node != nullptr && node->ActiveSelf() != active) {
        node->SetActive(active);
    }
}

} // namespace

AdOverlay::~AdOverlay() {
    // m_Ads belongs to the host, which may be gone or replaced by now. The pointer is used only if
    // the current host still returns the same object.
    if (m_Ads != nullptr && DesktopHost::Current() != nullptr && &DesktopHost::Current()->Ads() == m_Ads) {
        m_Ads->SetPlayerPresent(false);
    }
}

bool AdOverlay::Build(SimulatedAdNetworks& ads) {
    const auto overlay = Resources::Load<Template>(TEMPLATE);
    GameObject* root = overlay ? overlay->Instantiate() : nullptr;
    if (root == nullptr) {
        // Without pictures of its ads, the networks play them out on the clock.
        Log::Error(std::string("AdOverlay: no overlay template ") + TEMPLATE + ", ads play without a window");
        // OnUpdate stops at this flag, so the template is tried and the error logged only once.
        // The call below takes back the presence that OnUpdate announced just before.
        m_Failed = true;
        ads.SetPlayerPresent(false);
        return false;
    }
    root->GetScene().KeepOnUnload(*root);
    // If the overlay is destroyed anyway, this reference reads as empty and OnUpdate builds
    // another when an ad next needs it.
    m_Root = Ref<GameObject>(root);
    for (const char* path : {"Video/btnClose", "Video/btnSkip", "Interstitial/btnClose"}) {
        if (GameObject* node = Child(*root, path)) {
            if (Button* button = node->GetComponent<Button>()) {
                // Skip and both close buttons report the same PlayerClose with the current time;
                // whether a reward is due is not decided here.
                button->OnClick().AddListener([this] {
                    if (m_Ads != nullptr) {
                        m_Ads->PlayerClose(Time::UnscaledTime());
                    }
                });
            }
        }
    }
    return true;
}

void AdOverlay::OnUpdate() {
    DesktopHost* host = DesktopHost::Current();
    if (host == nullptr || m_Failed) {
        return;
    }
    SimulatedAdNetworks& ads = host->Ads();
    m_Ads = &ads;
    ads.SetPlayerPresent(true);
    const bool anything = ads.Showing().has_value() || ads.IsBannerShow();
    // Only building waits for an ad. Once the overlay exists, Show runs with nothing showing too,
    // and that is what hides the panels of an ad that has ended.
    if (!m_Root && (!anything || !Build(ads))) {
        return;
    }
    // Unscaled time, as in the click listener, so the countdown keeps running at time scale 0.
    Show(ads, Time::UnscaledTime());
}

void AdOverlay::OnLateUpdate() {
    // After the UI's layout of this frame, so a control shown this frame is logged where it stands.
    if (m_Root) {
        LogControls();
    }
}

void AdOverlay::Show(SimulatedAdNetworks& ads, double now) {
    GameObject& root = *m_Root;
    const auto& showing = ads.Showing();
    const bool video = showing && showing->video;
    SetActive(root, "Video", video);
    SetActive(root, "Interstitial", showing && !showing->video);
    SetActive(root, "Banner", ads.IsBannerShow());
    if (showing) {
        const std::string title = showing->adName + " on " + showing->channel;
        SetText(root, video ? "Video/txtTitle" : "Interstitial/Card/txtTitle",
                (video ? "Rewarded video\n" : "Interstitial\n") + title);
    }
    // Past this point showing holds a value, which the colour phase below relies on.
    if (!video) {
        return;
    }
    const double left = ads.CountdownLeft(now);
    const bool over = left <= 0;
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; a 0 is never shown, as the text
    // changes at that moment.
    SetText(root, "Video/txtCountdown",
            over ? "Reward earned" : std::to_string(static_cast<int>(std::ceil(left))));
    SetText(root, "Video/txtHint", over ? "Close to collect it" : "Watch to the end for the reward");
    // Skip is offered until the countdown ends and close becomes usable from then on, so the two
    // swap roles at the same instant.
    SetActive(root, "Video/btnSkip", !over);
    if (GameObject* close = Child(root, "Video/btnClose")) {
        if (Button* button = close->GetComponent<Button>();
            button != nullptr && button->Interactable() != over) {
            button->SetInteractable(over);
        }
        if (Image* image = close->GetComponent<Image>()) {
            image->SetColor(over ? Color(0.2f, 0.65f, 0.3f, 1) : Color(0.35f, 0.35f, 0.38f, 0.5f));
        }
    }
    // The "video" shifts its colour so a picture of it shows it playing.
    if (GameObject* screen = Child(root, "Video/Screen")) {
        if (Image* image = screen->GetComponent<Image>()) {
            // Runs from 0 towards 1 every 3 seconds, then snaps back. An ad shown at 10 has phase
            // 0.5 at 14.5, giving red 0.35 and blue 0.65.
            const float phase = static_cast<float>(std::fmod(now - showing->shownAt, 3.0) / 3.0);
            image->SetColor(Color(0.2f + 0.3f * phase, 0.45f, 0.8f - 0.3f * phase, 1));
        }
    }
}

// Collects the buttons usable this frame and compares them with the last frame's, so the log gets
// a line only when one appears, moves or goes.
void AdOverlay::LogControls() {
    std::map<std::string, std::pair<int, int>> controls;
    for (const char* path : {"Video/btnClose", "Video/btnSkip", "Interstitial/btnClose"}) {
        GameObject* node = Child(*m_Root, path);
        if (node == nullptr || !node->ActiveInHierarchy()) {
            continue;
        }
        const Button* button = node->GetComponent<Button>();
        if (button == nullptr || !button->IsInteractable()) {
            continue; // a close that does nothing yet is not offered
        }
        // A button without a tap point is left out, and so logged as gone if it was there before.
        if (const auto point = UITap::TapPoint(*node)) {
            controls[path] = {static_cast<int>(std::lround(point->x)),
                              static_cast<int>(std::lround(Screen::Height() - point->y))};
        }
    }
    for (const auto& [name, point] : m_Controls) {
        if (controls.count(name) == 0) {
            Log::Info("AdOverlay: control " + name + " gone");
        }
    }
    for (const auto& [name, point] : controls) {
        const auto before = m_Controls.find(name);
        // Positions were rounded to whole numbers above, so a shift that rounds to the same
        // numbers logs nothing.
        if (before == m_Controls.end() || before->second != point) {
            Log::Info("AdOverlay: control " + name + " at " + std::to_string(point.first) + " " +
                      std::to_string(point.second));
        }
    }
    // Replaced only after both loops have read the old map, which becomes the next frame's basis
    // for comparison.
    m_Controls = std::move(controls);
}

} // namespace engine
