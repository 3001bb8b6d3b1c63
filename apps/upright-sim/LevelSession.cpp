#include "apps/upright-sim/LevelSession.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetJobs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Transform.h"
#include "engine/host/DesktopHost.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/RenderSystem.h"
#include "game/boot/GameLauncher.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerTaps.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/LevelControl.h"

namespace upright::sim {
namespace {

// Frames the boot takes before a level is started: the start scene and the managers come up in the first.
constexpr int BOOT_FRAMES = 2;
// Frames the pickup's offer stays open before the modelled player cancels it, and how long the screens'
// resume countdown may take before the session resumes the game itself.
constexpr int OFFER_CANCEL_FRAMES = 30;
constexpr int RESUME_FALLBACK_FRAMES = OFFER_CANCEL_FRAMES + 300;
constexpr const char* OFFER_CANCEL_BUTTON = "btnCancel";
constexpr const char* OFFER_OK_BUTTON = "btnOK";
// The video a session that takes the offer watches: filled at once and over after a second of the host's
// clock; the game stays paused meanwhile, so its length changes nothing in the play.
constexpr const char* TAKEN_VIDEO = "fill=1,load=0,video=1,watch=end,seed=1";

// Remembers what the bottle stands on: the last collider touching it from below.
class SupportWatcher : public engine::Component {
public:
    std::string_view TypeName() const override { return "SupportWatcher"; }
    void OnCollisionEnter(const engine::Collision& collision) override { Note(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Note(collision); }
    void OnCollisionExit(const engine::Collision& collision) override {
        if (collision.GetCollider() != nullptr && collision.GetCollider()->InstanceId() == supportId) {
            supportId = 0;
            support = nullptr;
        }
    }
    std::int64_t supportId = 0;
    engine::Ref<engine::Collider> support;

private:
    void Note(const engine::Collision& collision) {
        if (collision.ContactCount() > 0 && collision.GetContact(0).normal.y > 0.7f &&
            collision.GetCollider() != nullptr) {
            supportId = collision.GetCollider()->InstanceId();
            support = engine::Ref<engine::Collider>(collision.GetCollider());
        }
    }
};

float Length(const engine::Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

// Hears every physics step after the physics world has simulated it.
class LevelSession::StepProbe : public engine::IRuntimeSystem {
public:
    explicit StepProbe(LevelSession& session) : m_Session(session) {}
    void OnFixedStep(float) override {
        if (m_Session.m_Started) {
            m_Session.TrackSupport();
        }
        if (m_Session.m_Started && m_Session.m_OnStep) {
            m_Session.m_OnStep(m_Session.Sample());
        }
    }

private:
    LevelSession& m_Session;
};

LevelSession::LevelSession(int level, std::uint64_t seed) : m_Level(level), m_Seed(seed) {
    engine::SetAssetJobsInline(true);
    engine::Paths::SetPersistentDataPath(m_Data.Path());
    engine::PreferencesStore::ResetDefault();
    engine::Random::Seed(m_Seed);
    m_Runner = std::make_unique<engine::HeadlessRunner>(START_UNIX_MS);
    // Nothing is looked at, so nothing is drawn: the search spends its time on play, not on collecting
    // frames.
    m_Runner->GetRuntime().RemoveSystem(&m_Runner->Services().Render());
    // Physics joins the runtime before the probe, so the probe sees each step after it was simulated.
    engine::PhysicsWorld::Ensure();
    m_Probe = std::make_unique<StepProbe>(*this);
    m_Runner->GetRuntime().AddSystem(m_Probe.get());
    m_Runner->GetRuntime().AddSystem(&m_Taps);
}

LevelSession::~LevelSession() {
    GameLauncher::Shutdown();
    m_Runner->GetRuntime().RemoveSystem(m_Probe.get());
    m_Runner->GetRuntime().RemoveSystem(&m_Taps);
    m_Runner.reset();
    engine::PreferencesStore::ResetDefault();
}

bool LevelSession::Start() {
    Boot();
    return BeginLevel();
}

void LevelSession::Boot() {
    if (m_Booted) {
        return;
    }
    static char name[] = "upright-sim";
    static char* argv[] = {name, nullptr};
    engine::DesktopHost::SetCommandLine(1, argv);
    GameLauncher::Launch("android");
    m_Runner->Run(BOOT_FRAMES, -1);
    m_Booted = true;
}

bool LevelSession::Restart(int level) {
    m_Level = level;
    return m_Booted && BeginLevel();
}

bool LevelSession::BeginLevel() {
    GameDataManager::Instance()->SaveLevel(m_Level);
    // A player who reached this level has seen the guide; its slow motion belongs to a first level ever.
    GameManager::Instance()->SetIsBeginner(false);
    if (GameDataManager::Instance()->CurRecordLevel() != m_Level) {
        m_Error = "level " + std::to_string(m_Level) + " is not in the level table";
        return false;
    }
    GameManager::Instance()->StartLevel();
    m_LevelStart = m_Runner->GetRuntime().GetTime().time;
    m_Started = true;
    LevelControl* builder = LevelControl::Instance();
    for (int frame = 0; frame < BUILD_FRAME_LIMIT; ++frame) {
        if (builder == nullptr || builder->BuildFailed()) {
            m_Error = builder == nullptr ? "no level builder" : "the build failed: " + builder->BuildError();
            return false;
        }
        if (builder->IsBuilt() && BottleControl::Instance() != nullptr) {
            engine::GameObject& bottle = BottleControl::Instance()->GetGameObject();
            if (bottle.GetComponent<SupportWatcher>() == nullptr) {
                bottle.AddComponent<SupportWatcher>();
            }
            return true;
        }
        Frame();
    }
    m_Error = "the level was not built after " + std::to_string(BUILD_FRAME_LIMIT) + " frames";
    return false;
}

void LevelSession::Frame() {
    AnswerPickupOffer();
    const bool tapping = m_Taps.Pending();
    const BottleControl* bottle = BottleControl::Instance();
    const int jumps = bottle != nullptr ? bottle->Jumps() : 0;
    m_Runner->Run(1, -1);
    // The screen kicks while it handles the press, within this frame.
    if (tapping && bottle == BottleControl::Instance() && bottle != nullptr && bottle->Jumps() > jumps) {
        ++m_Kicks;
    }
}

double LevelSession::LevelTime() const {
    // Inside a physics step the step's own time counts, as physics callbacks see it.
    const engine::TimeState& time = m_Runner->GetRuntime().GetTime();
    // Within one frame several physics steps can run while time.time stands still; fixedTime gives
    // each of them its own time.
    return (time.inFixedStep ? time.fixedTime : time.time) - m_LevelStart;
}

bool LevelSession::Tap() {
    return KickThroughHud(m_Taps);
}

GameState LevelSession::State() const {
    return GameManager::Instance()->GameStatus();
}

StepSample LevelSession::Sample() const {
    StepSample sample;
    sample.time = LevelTime();
    sample.state = State();
    if (LevelControl* builder = LevelControl::Instance()) {
        sample.progress = builder->CurrentProgress();
    }
    if (BottleControl* bottle = BottleControl::Instance()) {
        sample.hasBottle = true;
        const engine::Vector3 position = bottle->GetTransform().Position();
        sample.x = position.x;
        sample.y = position.y;
        sample.angle = bottle->BodyAngle();
        sample.inAir = bottle->IsInAir();
        sample.jumps = bottle->Jumps();
        sample.kickFrame = bottle->LastKickFrame();
        if (engine::Rigidbody* body = bottle->Body()) {
            const engine::Vector3 velocity = body->Velocity();
            const engine::Vector3 carrier = SupportVelocity();
            sample.speed = Length(velocity);
            sample.supportSpeed = Length(carrier);
            sample.relativeSpeed = Length(velocity - carrier);
        }
        // A mover's body is moved once a frame but stepped 50 times a second, so its speed jumps from step
        // to step: on one moving support for a few steps, the two are compared by how far each went.
        const auto& track = m_SupportTrack;
        if (track.size() == SUPPORT_TRACK_STEPS && track.front().support != 0 && SupportIsBody() &&
            std::all_of(track.begin(), track.end(),
                        [&](const SupportStep& t) { return t.support == track.front().support; })) {
            const float seconds = static_cast<float>(track.back().time - track.front().time);
            const engine::Vector3 bottleMoved = (track.back().bottle - track.front().bottle) / seconds;
            const engine::Vector3 supportMoved = (track.back().under - track.front().under) / seconds;
            sample.supportSpeed = Length(supportMoved);
            sample.relativeSpeed = Length(bottleMoved - supportMoved);
        }
    }
    return sample;
}

void LevelSession::TrackSupport() {
    BottleControl* bottle = BottleControl::Instance();
    const auto* watcher =
        bottle != nullptr ? bottle->GetGameObject().GetComponent<SupportWatcher>() : nullptr;
    if (watcher == nullptr) {
        m_SupportTrack.clear();
        return;
    }
    SupportStep step{LevelTime(), bottle->GetTransform().Position(), engine::Vector3(0.0f), 0};
    if (watcher->support) {
        step.support = watcher->supportId;
        step.under = watcher->support->GetTransform().Position();
    }
    m_SupportTrack.push_back(step);
    if (m_SupportTrack.size() > SUPPORT_TRACK_STEPS) {
        m_SupportTrack.pop_front();
    }
}

namespace {

const engine::Rigidbody* SupportBody() {
    BottleControl* bottle = BottleControl::Instance();
    const auto* watcher =
        bottle != nullptr ? bottle->GetGameObject().GetComponent<SupportWatcher>() : nullptr;
    return watcher != nullptr && watcher->support ? watcher->support->AttachedRigidbody() : nullptr;
}

} // namespace

engine::Vector3 LevelSession::SupportVelocity() const {
    const engine::Rigidbody* body = SupportBody();
    return body != nullptr ? body->Velocity() : engine::Vector3(0.0f);
}

bool LevelSession::SupportIsBody() const {
    return SupportBody() != nullptr;
}

void LevelSession::NudgeBottle(float dx) {
    BottleControl* bottle = BottleControl::Instance();
    if (bottle == nullptr) {
        return;
    }
    engine::Vector3 position = bottle->GetTransform().Position();
    position.x += dx;
    if (engine::Rigidbody* body = bottle->Body()) {
        // Body and transform are both given the new position, so physics and scene agree on it
        // before the next step. Height and depth stay as they were.
        body->SetPosition(position);
    }
    bottle->GetTransform().SetPosition(position);
}

std::int64_t LevelSession::SupportId() const {
    BottleControl* bottle = BottleControl::Instance();
    if (bottle == nullptr) {
        return 0;
    }
    const auto* watcher = bottle->GetGameObject().GetComponent<SupportWatcher>();
    // 0 stands for no bottle, no watcher yet, or a watcher that has seen no support since the last
    // one was left.
    return watcher == nullptr ? 0 : watcher->supportId;
}

void LevelSession::AnswerPickupOffer() {
    if (State() != GameState::Pause) {
        m_PausedFrames = 0;
        return;
    }
    ++m_PausedFrames;
    if (m_PausedFrames == OFFER_CANCEL_FRAMES && m_TakesPickup) {
        if (engine::DesktopHost* host = engine::DesktopHost::Current()) {
            host->Ads().SetSettings(engine::AdSimSettings::FromOptions(TAKEN_VIDEO, host->Ads().Settings()));
        }
        if (engine::GameObject* ok = engine::UITap::FindTappable(OFFER_OK_BUTTON)) {
            m_Taps.Tap(*ok);
        }
    } else if (m_PausedFrames == OFFER_CANCEL_FRAMES) {
        // The offer's own cancel button closes its prompt too, which would otherwise cover the level screen.
        if (engine::GameObject* cancel = engine::UITap::FindTappable(OFFER_CANCEL_BUTTON)) {
            m_Taps.Tap(*cancel);
        } else {
            EventDispatcher::TriggerEvent(EventID::CANCEL_TRIPLE_JUMP_REWARD);
        }
    } else if (m_PausedFrames >= RESUME_FALLBACK_FRAMES) {
        GameManager::Instance()->ResumeGame();
    }
}

} // namespace upright::sim
