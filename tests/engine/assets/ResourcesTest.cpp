/*
 * Exercises resource loading against small files written to a temporary folder: at once, on the
 * worker thread, inline on the caller's thread, and from the streaming folder. A small asset kind
 * with its own loader joins the built-in texts and templates, and a shared gate can hold that
 * loader so a test sees requests while they are still pending. Asynchronous results are awaited by
 * running frames, and teardown lets the worker finish before the cache and assets root are reset.
 */
#include "engine/assets/Resources.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "engine/assets/AssetJobs.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Paths.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace engine::test {
namespace {

// A stand-in asset kind registered the way render and audio register theirs.
class Blob : public Asset {
public:
    explicit Blob(std::size_t size) : bytes(size) {}
    // Holds the file's length, not its contents: "12345" gives 5.
    std::size_t bytes;
};

// Lets a test hold the blob loader on the worker thread until it says so.
struct LoaderGate {
    // Guards open, which the test thread assigns and the loader copies on the worker thread.
    std::mutex mutex;
    // A default-constructed future is not valid, and the loader takes that to mean there is
    // nothing to wait for.
    std::shared_future<void> open;
};
LoaderGate g_Gate;

void RegisterBlobLoader() {
    AssetLoaderRegistry::Register<Blob>(
        {"blob"}, [](const std::vector<unsigned char>& bytes, const std::string& path) {
            std::shared_future<void> open;
            {
                // The future is copied under the lock and waited on outside it; waiting with the
                // mutex held would block any test that needs to change the gate.
                std::lock_guard lock(g_Gate.mutex);
                open = g_Gate.open;
            }
            if (open.valid()) {
                open.wait();
            }
            // The size is tested first because begin() + 3 would run past the end of a shorter
            // file.
            if (bytes.size() >= 3 && std::string(bytes.begin(), bytes.begin() + 3) == "bad") {
                engine::Log::Error("Blob " + path + ": malformed");
                return std::shared_ptr<Asset>();
            }
            // The lambda declares no return type, so both returns must have the same one; hence
            // the cast to Asset.
            return std::static_pointer_cast<Asset>(std::make_shared<Blob>(bytes.size()));
        });
}

class ResourcesTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RegisterBlobLoader();
        Paths::SetAssetsRoot(folder.Path());
        // Comes after the new root is set, so no asset cached from an earlier folder can answer
        // for the same path.
        Resources::ClearCache();
        // The file opens with a UTF-8 byte order mark, which the loaded text is expected to lack.
        // The last escape ends at the h, as that is not a hex digit.
        Write("Resources/Text/Hello.txt", "\xEF\xBB\xBFhello");
        Write("Resources/Table/Rows.csv", "a,b\n1,2\n");
        Write("Resources/Data/Thing.blob", "12345");
        Write("Resources/Data/Broken.blob", "bad bytes");
        Write("Resources/Prefab/Box.json", R"({"name": "Box"})");
        Write("Resources/Prefab/Broken.json", R"({"name": "Box", "components": [{"type": "Nope"}]})");
        Write("StreamingAssets/AppConfig.json", R"({"version": 3})");
    }
    void TearDown() override {
        // Must come first: a job still running could read from the folder or put an asset into the
        // cache after it was cleared.
        Resources::WaitForIdle();
        Resources::ClearCache();
        Paths::SetAssetsRoot({});
        RuntimeFixture::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = folder.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps each "\n" a single byte on every platform. The temporary stream closes
        // at the end of the statement, so the file is complete before it is loaded.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Runs frames until every request is done, as a game polls; gives up after a generous real-time bound.
    template <typename... Requests> bool PollUntilDone(const Requests&... requests) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Goes on until each request is done, so one slow request keeps the loop running for all
        // of them.
        while (!(requests.IsDone() && ...)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frames(1);
            // Gives the worker thread real time to progress, since frames here run on virtual
            // time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A member, so the files last through TearDown and are there for any job it waits for.
    TempDir folder;
};

TEST_F(ResourcesTest, LoadsTextsByPathWithoutExtensionAndSharesThem) {
    auto hello = Resources::Load<TextAsset>("Text/Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->Text(), "hello");
    EXPECT_EQ(hello->Path(), "Text/Hello");
    // Compares pointers: the second load returns the same object, not an equal copy.
    EXPECT_EQ(Resources::Load<TextAsset>("Text/Hello"), hello);
    auto rows = Resources::Load<TextAsset>("Table/Rows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Text(), "a,b\n1,2\n");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ResourcesTest, MissingOrUnsafePathsGiveNullAndALogLine) {
    EXPECT_EQ(Resources::Load<TextAsset>("Text/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no TextAsset at \"Text/Nothing\""));
    for (const char* unsafe : {"../Resources/Text/Hello", "/etc/passwd", "Text//Hello", ""}) {
        EXPECT_EQ(Resources::Load<TextAsset>(unsafe), nullptr) << unsafe;
    }
    // One error for each path above: one that climbs out with "..", one absolute, one with an
    // empty segment and one empty.
    EXPECT_EQ(log.Count(LogLevel::Error, "invalid resource path"), 4);
}

TEST_F(ResourcesTest, RegisteredKindsLoadThroughTheirLoader) {
    auto thing = Resources::Load<Blob>("Data/Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->bytes, 5u);
    EXPECT_EQ(Resources::Load<Blob>("Data/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Blob Data/Broken: malformed"));
    // Exists asks whether a file of that kind is there, not whether it loads, so the malformed
    // blob counts. "Text/Hello" is a .txt file and so is no blob.
    EXPECT_TRUE(Resources::Exists<Blob>("Data/Broken"));
    // Templates and texts are listed first, ahead of kinds registered during static initialisation.
    EXPECT_EQ(AssetLoaderRegistry::All().front().type, std::type_index(typeid(Template)));
    EXPECT_FALSE(Resources::Exists<Blob>("Text/Hello"));
}

TEST_F(ResourcesTest, TemplatesLoadAndMalformedOnesNameTheirFile) {
    auto box = Resources::Load<Template>("Prefab/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Roots().front().name, "Box");
    EXPECT_EQ(Resources::Load<Template>("Prefab/Broken"), nullptr);
    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr("Template Prefab/Broken.json at /components/0/type"));
}

TEST_F(ResourcesTest, AsyncRequestsCompleteByPollingAcrossFrames) {
    std::promise<void> open;
    {
        std::lock_guard lock(g_Gate.mutex);
        // The gate has to be in place before the blob is requested, or the worker could pass
        // through the loader before the checks below.
        g_Gate.open = open.get_future().share();
    }
    // Requested first on purpose, as the other three have to queue behind it.
    auto blob = Resources::LoadAsync<Blob>("Data/Thing");
    auto text = Resources::LoadAsync<TextAsset>("Text/Hello");
    auto box = Resources::LoadAsync<Template>("Prefab/Box");
    auto missing = Resources::LoadAsync<Template>("Prefab/Missing");

    // The worker is held inside the blob loader: nothing queued behind it is done either.
    Frames(3);
    EXPECT_FALSE(blob.IsDone());
    EXPECT_FALSE(missing.IsDone());
    EXPECT_EQ(blob.Asset(), nullptr);
    EXPECT_LT(blob.Progress(), 1.0f);
    open.set_value();

    ASSERT_TRUE(PollUntilDone(blob, text, box, missing));
    {
        std::lock_guard lock(g_Gate.mutex);
        g_Gate.open = {};
    }
    ASSERT_NE(blob.Asset(), nullptr);
    EXPECT_EQ(blob.Asset()->bytes, 5u);
    ASSERT_NE(text.Asset(), nullptr);
    EXPECT_EQ(text.Asset()->Text(), "hello");
    ASSERT_NE(box.Asset(), nullptr);
    EXPECT_NE(box.Asset()->Instantiate(), nullptr);
    EXPECT_EQ(missing.Asset(), nullptr);
    // A failed load also finishes with full progress, so a caller must check Asset() for null even
    // after IsDone().
    EXPECT_FLOAT_EQ(missing.Progress(), 1.0f);
    // What the worker loaded is cached for synchronous loads.
    EXPECT_EQ(Resources::Load<TextAsset>("Text/Hello"), text.Asset());
}

// Inline jobs run on the caller's thread at once, so a headless replay sees every load complete in the frame
// it was asked for, and no worker thread exists to lose in a fork.
TEST_F(ResourcesTest, InlineJobsCompleteAtOnceOnTheCallingThread) {
    // The destructor turns inline jobs off again even when an ASSERT leaves the test early, so
    // later tests get the worker back.
    struct InlineScope {
        InlineScope() { SetAssetJobsInline(true); }
        ~InlineScope() { SetAssetJobsInline(false); }
    } inlineJobs;
    std::thread::id loadedOn;
    // The state is built by hand so that the test can supply its own load function. That function
    // ignores the path, so no file "x" is needed.
    auto request = std::make_shared<ResourceRequestState>(std::type_index(typeid(TextAsset)), "x");
    request->load = [&loadedOn](ResourceRequestState&) {
        loadedOn = std::this_thread::get_id();
        return std::shared_ptr<Asset>(std::make_shared<TextAsset>("inline"));
    };
    EnqueueAssetJob(request);
    EXPECT_TRUE(request->done.load()) << "an inline job is done when it is queued";
    EXPECT_EQ(loadedOn, std::this_thread::get_id());
    EXPECT_FALSE(request->load) << "the load function is released once run";

    auto text = Resources::LoadAsync<TextAsset>("Text/Hello");
    auto missing = Resources::LoadAsync<Template>("Prefab/Missing");
    // No frame has run since the request, so it was complete when LoadAsync returned.
    EXPECT_TRUE(text.IsDone());
    ASSERT_NE(text.Asset(), nullptr);
    EXPECT_EQ(text.Asset()->Text(), "hello");
    EXPECT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Asset(), nullptr);

    // A load that throws is logged and still completes, with no asset.
    auto throwing = std::make_shared<ResourceRequestState>(std::type_index(typeid(TextAsset)), "y");
    // The return type is spelled out because a body that only throws would be deduced as void.
    throwing->load = [](ResourceRequestState&) -> std::shared_ptr<Asset> {
        throw std::runtime_error("boom");
    };
    EnqueueAssetJob(throwing);
    EXPECT_TRUE(throwing->done.load());
    EXPECT_EQ(throwing->asset, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
}

TEST_F(ResourcesTest, StreamingAssetsReadTheSameWay) {
    auto config = StreamingAssets::ReadText("AppConfig.json");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(*config, R"({"version": 3})");
    EXPECT_FALSE(StreamingAssets::ReadText("Missing.json").has_value());
    // This path leads to a file that SetUp did write, so the empty result shows that the path is
    // refused, not that the file is missing.
    EXPECT_FALSE(StreamingAssets::ReadText("../Resources/Text/Hello.txt").has_value());

    auto request = StreamingAssets::ReadTextAsync("AppConfig.json");
    auto missing = StreamingAssets::ReadTextAsync("Missing.json");
    ASSERT_TRUE(PollUntilDone(request, missing));
    ASSERT_NE(request.Asset(), nullptr);
    EXPECT_EQ(request.Asset()->Text(), *config);
    // As with resources, a missing file ends in a finished request without an asset.
    EXPECT_EQ(missing.Asset(), nullptr);
}

} // namespace
} // namespace engine::test
