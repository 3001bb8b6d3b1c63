#pragma once
#include <future>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/GifDecoder.h"
#include "engine/platform/WebRequest.h"
#include "game/ads/GifFrame.h"
#include "game/ads/GifOrientation.h"

namespace engine {
class RawImage;
}

namespace upright {

class GifImageAspectController;

// Downloads (or reads from the streaming assets), decodes and plays one cross-promotion animation in one
// of its two pictures: frames as the file composes them, each up for its own delay, the file's loop count
// (0 endless, the last frame kept when it ends). Both pictures stay hidden until it plays.
class GifImage : public engine::Component {
public:
    enum class State { None = 0, Loading = 1, Ready = 2, Playing = 3, Pause = 4 };

    // A downloaded GIF larger than this is not decoded.
    static constexpr std::size_t MAX_GIF_BYTES = 16u << 20;

    std::string_view TypeName() const override { return "GifImage"; }
    static void DescribeFields(engine::ComponentFields<GifImage>& fields);

    // Plays frames already decoded; the loop count and size stay those of the last animation shown.
    void PlayWithCache(const nlohmann::ordered_json& config, std::shared_ptr<const GifAnimation> animation);
    // Fetches the entry's "gifUrl" and plays it when autoPlay and this object is active.
    void FetchGifFromUrl(const nlohmann::ordered_json& config, bool autoPlay);
    void Clear();
    void Stop();
    void Pause();
    void Resume();
    // Horizontal uses the horizontal picture, anything else the vertical one.
    void SetSize(GifOrientation orientation);
    // Hides the picture in use.
    void CloseGifAd();

    State nowState() const { return m_State; }
    int loopCount() const { return m_LoopCount; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    engine::RawImage* RawImg() const { return m_rawImage.Get(); }
    GifOrientation Orientation() const { return m_Orientation; }
    const std::string& GifUrl() const { return gifUrl; }
    const nlohmann::ordered_json& Config() const { return config; }
    // The frame shown (tests).
    int FrameIndex() const { return m_gifTextureIndex; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Play();
    void ResetStatus();
    void StartDecode(std::vector<std::uint8_t> bytes, std::string address);
    void FinishDecode(engine::GifDecoder::Result result);
    void ShowFrame(int index);

    engine::Ref<engine::RawImage> m_HorizontalAdImage;
    engine::Ref<engine::RawImage> m_VerticalAdImage;
    engine::Ref<engine::RawImage> m_rawImage;
    GifOrientation m_Orientation = GifOrientation::All;
    bool m_AspectCtrl = false;
    bool m_rotateOnLoading = false;
    engine::Ref<GifImageAspectController> m_imgAspectCtrl;

    State m_State = State::None;
    std::string gifUrl;
    nlohmann::ordered_json config;
    std::shared_ptr<const GifAnimation> m_gifTextureList;
    double m_delayTime = 0;
    int m_gifTextureIndex = 0;
    int m_nowLoopCount = 0;
    int m_LoopCount = 0;
    int m_Width = 0;
    int m_Height = 0;
    bool m_AutoPlay = false;
    std::string m_Address;
    std::unique_ptr<engine::WebRequest> m_Download;
    std::future<engine::GifDecoder::Result> m_Decoding;
};

} // namespace upright
