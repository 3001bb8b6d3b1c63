/*
 * Takes one cross-promotion entry from an address to a moving picture. FetchGifFromUrl gets the
 * bytes from the web or a file, StartDecode hands them to the decoder, and Update polls for the
 * result and passes it to FinishDecode, which builds textures, caches them and may start playing;
 * PlayWithCache skips straight to playing. m_State gates these steps: Play needs Ready, and Update
 * advances frames only while Playing. SetSize must have chosen m_rawImage beforehand, since Play
 * refuses to start without a picture.
 */
#include "game/ads/GifImage.h"

#include <fstream>
#include <iterator>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Paths.h"
#include "engine/ui/RawImage.h"
#include "game/ads/GifADManager.h"
#include "game/ads/GifImageAspectController.h"

namespace upright {

UPRIGHT_COMPONENT(GifImage);

namespace {

void SetActive(engine::RawImage* image, bool active) {
    if (image != nullptr && image->GetGameObject().ActiveSelf() != active) {
        image->GetGameObject().SetActive(active);
    }
}

// A relative path that stays inside the streaming-assets folder, or nothing.
std::optional<std::filesystem::path> StreamingFile(const std::string& address) {
    const std::filesystem::path relative(address);
    // Joining with an absolute right-hand path would discard the streaming-assets folder, and on
    // Windows so would a path with another drive such as "C:ad.gif", which is not absolute; both
    // are refused before the join.
    if (address.empty() || relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    // Whole path parts are compared, so "ads/../x.gif" is refused even though it would end inside
    // the folder, while "ads/a..b.gif" passes.
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    return engine::Paths::StreamingAssetsPath() / relative;
}

std::shared_ptr<const GifAnimation> ToTextures(const engine::GifDecoder::Animation& decoded) {
    auto animation = std::make_shared<GifAnimation>();
    animation->loopCount = decoded.loopCount;
    animation->width = decoded.width;
    animation->height = decoded.height;
    const std::size_t row = static_cast<std::size_t>(decoded.width) * 4;
    for (const auto& frame : decoded.frames) {
        // The decoder gives the top row first, textures take the bottom row first.
        std::vector<std::uint8_t> flipped(frame.rgba.size());
        // Each frame must hold the full canvas, width * height * 4 bytes, because the loop copies
        // that many rows. In a picture 3 rows high, row 0 goes to row 2, row 1 stays and row 2
        // goes to row 0.
        for (int y = 0; y < decoded.height; ++y) {
            std::copy_n(frame.rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                        flipped.begin() + static_cast<std::ptrdiff_t>((decoded.height - 1 - y) * row));
        }
        animation->frames.push_back(
            {std::make_shared<engine::Texture>(decoded.width, decoded.height, std::move(flipped)),
             frame.delaySeconds});
    }
    return animation;
}

} // namespace

void GifImage::DescribeFields(engine::ComponentFields<GifImage>& fields) {
    fields.Field("horizontalAdImage", &GifImage::m_HorizontalAdImage)
        .Field("verticalAdImage", &GifImage::m_VerticalAdImage)
        .Enum("orientation", &GifImage::m_Orientation,
              {{"All", GifOrientation::All},
               {"Horizontal", GifOrientation::Horizontal},
               {"Vertical", GifOrientation::Vertical}})
        .Field("aspectCtrl", &GifImage::m_AspectCtrl)
        .Field("rotateOnLoading", &GifImage::m_rotateOnLoading);
}

void GifImage::Awake() {
    if (m_AspectCtrl) {
        m_imgAspectCtrl =
            engine::Ref<GifImageAspectController>(GetGameObject().GetComponent<GifImageAspectController>());
    }
}

void GifImage::SetSize(GifOrientation orientation) {
    m_rawImage = orientation == GifOrientation::Horizontal ? m_HorizontalAdImage : m_VerticalAdImage;
}

// Hides both pictures, not just m_rawImage: SetSize may have switched to the other one since the
// last animation, which would otherwise stay visible.
void GifImage::ResetStatus() {
    SetActive(m_HorizontalAdImage.Get(), false);
    SetActive(m_VerticalAdImage.Get(), false);
    Clear();
}

void GifImage::Clear() {
    if (engine::RawImage* image = m_rawImage.Get()) {
        image->SetTexture(nullptr);
    }
    m_gifTextureList.reset();
    m_Download.reset();
    m_State = State::None;
}

// Playback state and frames are kept, so an animation that is Playing goes on advancing behind the
// hidden picture for as long as Update runs.
void GifImage::CloseGifAd() {
    SetActive(m_rawImage.Get(), false);
}

void GifImage::PlayWithCache(const nlohmann::ordered_json& entry,
                             std::shared_ptr<const GifAnimation> animation) {
    // Has to come first: Clear, called from here, drops the frame list and the state that the
    // lines below set.
    ResetStatus();
    config = entry;
    m_gifTextureList = std::move(animation);
    if (m_gifTextureList) {
        // The cached animation's own loops and size, not those of the one shown before.
        m_LoopCount = m_gifTextureList->loopCount;
        m_Width = m_gifTextureList->width;
        m_Height = m_gifTextureList->height;
    }
    m_State = State::Ready;
    Play();
}

void GifImage::FetchGifFromUrl(const nlohmann::ordered_json& entry, bool autoPlay) {
    ResetStatus();
    config = entry;
    m_AutoPlay = autoPlay;
    // A missing or non-string "gifUrl" becomes an empty address, which ends in the error below
    // rather than in a JSON exception.
    gifUrl = entry.is_object() && entry.contains("gifUrl") && entry["gifUrl"].is_string()
                 ? entry["gifUrl"].get<std::string>()
                 : "";
    if (gifUrl.empty()) {
        engine::Log::Error("URL is nothing: ");
        return;
    }
    if (m_State == State::Loading) {
        engine::Log::Warning("Already loading.");
        return;
    }
    m_State = State::Loading;
    // A prefix test that takes both http and https; other addresses are treated as paths in the
    // streaming assets.
    if (gifUrl.rfind("http", 0) == 0) {
        m_Address = gifUrl;
        m_Download = engine::WebRequest::Get(
            gifUrl,
            [this](const engine::WebRequest& request) {
                if (!request.Succeeded()) {
                    engine::Log::Error("File load error.\n" + request.Error());
                    m_State = State::None;
                    return;
                }
                const auto bytes = request.Bytes();
                // The request's FinalUrl(), not gifUrl, becomes the key under which FinishDecode
                // caches the frames.
                StartDecode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), request.FinalUrl());
            },
            MAX_GIF_BYTES);
        return;
    }
    // Not a web address: a file of the streaming assets, never one outside them.
    const auto file = StreamingFile(gifUrl);
    // Stays closed when StreamingFile refused the address, so the check below covers both failures
    // and *file is read later only when it has a value.
    std::ifstream in;
    if (file) {
        in.open(*file, std::ios::binary);
    }
    if (!in.is_open() || !in) {
        engine::Log::Error("File load error.\n" +
                           std::string(file ? "cannot read " + file->string()
                                            : "not a path inside the streaming assets: " + gifUrl));
        m_State = State::None;
        return;
    }
    StartDecode(
        std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
        "file:///" + file->string());
}

void GifImage::StartDecode(std::vector<std::uint8_t> bytes, std::string address) {
    m_gifTextureList.reset();
    m_State = State::Loading;
    m_Address = std::move(address);
    m_Decoding = engine::GifDecoder::DecodeAsync(std::move(bytes));
}

void GifImage::FinishDecode(engine::GifDecoder::Result result) {
    // FinishDecode runs from Update, so the request is released after its callback has returned,
    // not from inside it.
    m_Download.reset();
    if (!result.Ok() || result.animation.frames.empty()) {
        engine::Log::Error("Gif texture get error.");
        m_State = State::None;
        return;
    }
    m_gifTextureList = ToTextures(result.animation);
    GifADManager::CacheGif(m_Address, m_gifTextureList);
    m_LoopCount = m_gifTextureList->loopCount;
    m_Width = m_gifTextureList->width;
    m_Height = m_gifTextureList->height;
    m_State = State::Ready;
    if (GifImageAspectController* aspect = m_imgAspectCtrl.Get()) {
        aspect->FixAspectRatio(m_Width, m_Height);
    }
    if (m_rotateOnLoading) {
        GetTransform().SetLocalEulerAngles({0, 0, 0});
    }
    // With autoPlay off or the object inactive, the state stays Ready and the picture hidden,
    // though the frames are already cached.
    if (GetGameObject().ActiveInHierarchy() && m_AutoPlay) {
        Play();
    }
}

void GifImage::Play() {
    if (m_State != State::Ready) {
        engine::Log::Warning("State is not READY.");
        return;
    }
    if (m_rawImage.Get() == nullptr || !m_gifTextureList || m_gifTextureList->frames.empty()) {
        engine::Log::Error("Raw Image or GIF Texture is nothing.");
        return;
    }
    m_State = State::Playing;
    SetActive(m_rawImage.Get(), true);
    m_nowLoopCount = 0;
    ShowFrame(0);
}

void GifImage::ShowFrame(int index) {
    m_gifTextureIndex = index;
    const GifFrame& frame = m_gifTextureList->frames[static_cast<std::size_t>(index)];
    m_rawImage->SetTexture(frame.texture);
    // The deadline counts from now, not from the previous one, so a late frame delays the rest
    // instead of being caught up: a frame of 0.1 s shown at 5.0 s stays until at least 5.1 s.
    m_delayTime = engine::Time::TimeSinceStart() + frame.delaySeconds;
}

void GifImage::Update() {
    // A zero wait only polls, so Update does not block on the decoder. get() leaves the future
    // invalid, which makes FinishDecode run once per decode.
    if (m_Decoding.valid() && m_Decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        FinishDecode(m_Decoding.get());
    }
    if (m_State == State::Loading && m_rotateOnLoading) {
        GetTransform().Rotate({0, 0, 30 * engine::Time::DeltaTime()});
    }
    if (m_State != State::Playing || m_rawImage.Get() == nullptr || !m_gifTextureList ||
        engine::Time::TimeSinceStart() < m_delayTime) {
        return;
    }
    int next = m_gifTextureIndex + 1;
    if (next >= static_cast<int>(m_gifTextureList->frames.size())) {
        next = 0;
        // Counts completed passes. With 3 frames and a loop count of 2, the first wrap raises the
        // counter to 1 and shows frame 0; the second raises it to 2 and stops on frame 2.
        if (m_LoopCount > 0 && ++m_nowLoopCount >= m_LoopCount) {
            Stop(); // the last frame stays up
            return;
        }
    }
    ShowFrame(next);
}

void GifImage::Stop() {
    if (m_State != State::Playing && m_State != State::Pause) {
        engine::Log::Warning("State is not Playing and Pause.");
        return;
    }
    m_State = State::Ready;
}

void GifImage::Pause() {
    if (m_State != State::Playing) {
        engine::Log::Warning("State is not Playing.");
        return;
    }
    // m_delayTime is not moved while paused, so after a pause longer than the rest of the delay,
    // the first Update after Resume goes straight to the next frame.
    m_State = State::Pause;
}

void GifImage::Resume() {
    if (m_State != State::Pause) {
        engine::Log::Warning("State is not Pause.");
        return;
    }
    m_State = State::Playing;
}

void GifImage::OnDestroy() {
    Clear();
}

} // namespace upright
