/*
 * Checks the way from a rendered scene to pixels and PNG files: the encoder, the queue of
 * screenshot requests, and lighting, masks and textures drawn in a real window. DecodePng reads
 * files back without the engine's own writer, so the encoder is not tested against itself. Tests
 * that draw call OpenWindow first and skip if no OpenGL context can be made; DrawFrame then steps,
 * presents and reads the picture back, and Pixel samples it. The fixture gives each test its own
 * temporary directory and removes it before and after.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshots.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace Engine {
namespace {

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 01 02 gives 258. The casts
// come before the shifts because a byte would otherwise be promoted to a signed int, where
// shifting a large value by 24 reaches the sign bit. The caller must make sure that four bytes are
// there.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// Enough of a PNG reader for 8-bit RGBA files: every filter type, one or more IDAT chunks.
RenderImage DecodePng(const std::vector<std::uint8_t>& png) {
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8 of the signature plus a whole IHDR chunk: 4 for the length, 4 for the
    // type, 13 of data and 4 of checksum.
    if (png.size() < 33 || !std::equal(signature, signature + 8, png.begin())) {
        throw std::runtime_error("not a PNG");
    }
    RenderImage image;
    std::vector<std::uint8_t> packed;
    // A chunk takes 12 bytes besides its data, so the loop ends when not even an empty chunk would
    // fit.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = U32(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::size_t data = at + 8;
        if (type == "IHDR") {
            image.width = static_cast<int>(U32(png, data));
            image.height = static_cast<int>(U32(png, data + 4));
            // These two header bytes are the bit depth and the colour type; 6 means RGB with
            // alpha. The four bytes per pixel used below depend on both.
            if (png[data + 8] != 8 || png[data + 9] != 6) {
                throw std::runtime_error("not 8-bit RGBA");
            }
        } else if (type == "IDAT") {
            // The chunks hold consecutive pieces of a single zlib stream that may be cut at any
            // byte, so they are joined first and unpacked together.
            packed.insert(packed.end(), png.begin() + static_cast<std::ptrdiff_t>(data),
                          png.begin() + static_cast<std::ptrdiff_t>(data + length));
        }
        // The extra 4 steps over the checksum that follows the data.
        at = data + length + 4;
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Each row has one filter byte in front of its pixels. An image of 3 x 2 has a stride of 12
    // and so unpacks to 13 * 2 = 26 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
    uLongf rawSize = raw.size();
    // rawSize goes in as the room available and comes back as the bytes written, so a stream that
    // unpacks to too little is rejected as well.
    if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK || rawSize != raw.size()) {
        throw std::runtime_error("bad image data");
    }
    image.rgba.resize(stride * static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* out = &image.rgba[y * stride];
        // Points at the row already decoded, not at the filtered input, since the filters predict
        // from final values. Rows therefore have to be decoded from the top down.
        const std::uint8_t* above = y > 0 ? &image.rgba[(y - 1) * stride] : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // The neighbours are the same channel of the pixel to the left (a), above (b) and
            // above left (c), four bytes being one pixel. Those outside the image count as 0.
            const int a = i >= 4 ? out[i - 4] : 0;
            const int b = above != nullptr ? above[i] : 0;
            const int c = i >= 4 && above != nullptr ? above[i - 4] : 0;
            int predictor = 0;
            switch (filter) {
            case 1:
                predictor = a;
                break;
            case 2:
                predictor = b;
                break;
            case 3:
                predictor = (a + b) / 2;
                break;
            case 4: {
                // The Paeth filter takes the neighbour closest to a + b - c, with ties going to a,
                // then b. For a = 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5
                // and 0, and c is chosen.
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predictor = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
                break;
            }
            // Filter 0 stores the bytes as they are, so the predictor stays 0.
            default:
                break;
            }
            // The sum wraps at 256 as the format demands: 250 with a predictor of 10 gives 4.
            out[i] = static_cast<std::uint8_t>(in[i] + predictor);
        }
    }
    return image;
}

// A file that cannot be opened yields an empty vector, which DecodePng then refuses as not being a
// PNG. The stream-buffer iterators copy the bytes raw, without skipping whitespace.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreenshotTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test's name is part of the path, so two tests of this fixture do not share a
        // directory.
        dir = std::filesystem::temp_directory_path() /
              ("velmora-screenshot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left. The directory is not created again here: a
        // test that puts files in it makes it first, and the window shot relies on saving to
        // create it.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    // The window, or null with the reason in skipReason when no OpenGL context can be made here.
    std::unique_ptr<SdlWindow> OpenWindow() {
        if (std::getenv("DISPLAY") == nullptr) {
            // The last argument 0 keeps a video driver that the environment has already chosen.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        try {
            return std::make_unique<SdlWindow>(SdlWindowDef{.title = "test", .width = 120, .height = 200});
        } catch (const std::runtime_error& e) {
            skipReason = std::string("no OpenGL context here: ") + e.what();
            return nullptr;
        }
    }
    // Draws one frame and reads it back.
    static RenderImage DrawFrame(SdlWindow& window) {
        FrameLoop::Step(FrameLoop::HeadlessFrameTime);
        window.Present();
        RenderImage image;
        // EXPECT is used because ASSERT returns without a value and so cannot be used in a
        // function that returns an image. The backend exists only while the window does, so the
        // window must still be open here.
        EXPECT_TRUE(RenderSystem::Backend()->ReadPixels(image));
        return image;
    }
    // Rows run from the top and take width * 4 bytes: in an image 120 wide, pixel (2, 2) starts at
    // byte (2 * 120 + 2) * 4 = 968. Alpha is dropped, and the colour is built by Color::Hex so
    // that it can be compared exactly with the expected Hex values. The coordinates must lie
    // inside the image.
    static Color Pixel(const RenderImage& image, int x, int y) { // y from the top
        const auto* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                     static_cast<std::size_t>(x)) *
                                    4];
        return Color::Hex(static_cast<unsigned>(p[0] << 16 | p[1] << 8 | p[2]));
    }
    static float Brightness(const Color& c) { return c.r + c.g + c.b; }

    std::filesystem::path dir;
    std::string skipReason;
};

TEST_F(ScreenshotTest, PngEncodingRoundTrips) {
    RenderImage image{3, 2, {}};
    for (int i = 0; i < 3 * 2 * 4; ++i) {
        // The factor is odd, so the 24 bytes all differ even though they wrap (i = 7 gives 264,
        // stored as 8); a swapped channel or row would show.
        image.rgba.push_back(static_cast<std::uint8_t>(i * 37 + 5));
    }
    const RenderImage back = DecodePng(PngWriter::Encode(image));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
    // A 4 x 4 image needs 64 bytes; with only 3 the encoder has to refuse.
    EXPECT_THROW((void)PngWriter::Encode(RenderImage{4, 4, {1, 2, 3}}), std::invalid_argument);
}

TEST_F(ScreenshotTest, HeadlessShotsAreDroppedWithAWarning) {
    Screenshots::ScheduleAt(0.5, dir / "later.png");
    Screenshots::Request(dir / "now.png");
    Step();
    // Nothing builds frames until something renders; the scheduled shot is not due yet either.
    RenderSystem::Render();
    // The one left is later.png; now.png was due and has been dropped, since there is no window to
    // read pixels from.
    EXPECT_EQ(Screenshots::PendingCount(), 1u);
    EXPECT_TRUE(LoggedErrorContaining("now.png"));
    EXPECT_TRUE(Screenshots::Saved().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "now.png"));
}

TEST_F(ScreenshotTest, DataDirectoryShotsTakeTheFirstFreeNumber) {
    Application::SetPersistentDataPath(dir);
    std::filesystem::create_directories(dir / "screenshots");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // first request looks for a free number.
    std::ofstream(dir / "screenshots" / "screenshot-1.png") << "taken before";
    EXPECT_EQ(Screenshots::RequestInDataDirectory(), dir / "screenshots" / "screenshot-2.png");
    // No frame has been drawn, so screenshot-2.png is not on disk yet; the number must count as
    // taken because a request for it is pending.
    EXPECT_EQ(Screenshots::RequestInDataDirectory(), dir / "screenshots" / "screenshot-3.png");
    EXPECT_EQ(Screenshots::PendingCount(), 2u);
}

TEST_F(ScreenshotTest, WindowShotHasTheDrawableSizeAndShowsTheScene) {
    std::unique_ptr<SdlWindow> window = OpenWindow();
    if (!window) {
        GTEST_SKIP() << skipReason;
    }
    auto& camera = World::CreateGameObject("Camera").AddComponent<Camera>();
    camera.transform().SetPosition({0, 0, -5});
    camera.backgroundColor = Color::Hex(0x2040C0);
    auto red = Material::Make("Red", Color::Hex(0xE02020));
    // Without lighting the box shows exactly its material's colour, which the pixel check below
    // depends on.
    red->shading = MaterialShading::Unlit;
    auto& box = World::CreateGameObject("Box").AddComponent<MeshRenderer>();
    box.mesh = Meshes::Box();
    box.SetSharedMaterial(red);

    const std::filesystem::path file = dir / "shot.png";
    // The time lies halfway between two frames at sixty a second, so rounding in the clock cannot
    // move the shot to another frame. The four frames below go past it, and the shot must still be
    // saved just once.
    Screenshots::ScheduleAt(2.5 / 60.0, file);
    for (int i = 0; i < 4; ++i) {
        FrameLoop::Step(FrameLoop::HeadlessFrameTime);
        window->Present();
    }
    ASSERT_EQ(Screenshots::Saved(), std::vector<std::filesystem::path>{file});
    const RenderImage image = DecodePng(ReadFile(file));
    // Compared with the drawable size and not the requested 120 x 200, because the two can differ
    // on high-density displays.
    EXPECT_EQ(image.width, window->DrawableWidth());
    EXPECT_EQ(image.height, window->DrawableHeight());
    EXPECT_EQ(Pixel(image, image.width / 2, image.height / 2), Color::Hex(0xE02020));
    // Close to the corner, outside the box, where only the camera's background shows.
    EXPECT_EQ(Pixel(image, 2, 2), Color::Hex(0x2040C0));
    // Closing the window must also take its backend away from the render system.
    window.reset();
    EXPECT_EQ(RenderSystem::Backend(), nullptr);
}

TEST_F(ScreenshotTest, FacesTowardsTheLightAreLitAndFacesAwayGetTheAmbient) {
    std::unique_ptr<SdlWindow> window = OpenWindow();
    if (!window) {
        GTEST_SKIP() << skipReason;
    }
    // Rim light would add to the surface colour; with it off and a known ambient, the centre pixel
    // can be compared exactly.
    RenderSettings::rimStrength = 0.0f;
    RenderSettings::ambientLight = Color::Hex(0x404040);
    auto& camera = World::CreateGameObject("Camera").AddComponent<Camera>();
    camera.transform().SetPosition({0, 0, -5});
    auto& box = World::CreateGameObject("Box").AddComponent<MeshRenderer>();
    box.mesh = Meshes::Box();
    box.SetSharedMaterial(Material::Make("White", Color::White));
    auto& light = World::CreateGameObject("Sun").AddComponent<Light>();

    // The face the camera sees points at -Z; light travelling along +Z hits it head on.
    light.transform().SetRotation(Math::LookRotation(Math::Forward));
    const RenderImage towards = DrawFrame(*window);
    // The light now travels along -Z and strikes the far side of the box, leaving the visible face
    // with the ambient alone.
    light.transform().SetRotation(Math::LookRotation(Math::Back));
    const RenderImage away = DrawFrame(*window);

    const int cx = towards.width / 2;
    const int cy = towards.height / 2;
    EXPECT_EQ(Pixel(towards, cx, cy), Color::White);
    EXPECT_EQ(Pixel(away, cx, cy), Color::Hex(0x404040));
}

TEST_F(ScreenshotTest, InterfaceMasksClipToTheirShapeThroughTheStencil) {
    std::unique_ptr<SdlWindow> window = OpenWindow();
    if (!window) {
        GTEST_SKIP() << skipReason;
    }
    auto& camera = World::CreateGameObject("Camera").AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0x2040C0);
    // A mask over the left half (not drawn itself), a red quad over the whole screen inside it,
    // then a green quad over the whole screen outside any mask.
    RenderSystem::SetInterfaceSource([](UiDrawList& list) {
        const float w = static_cast<float>(Screen::Width());
        const float h = static_cast<float>(Screen::Height());
        // Adds a rectangle as four vertices and two triangles and returns where its indices start,
        // which is what a draw command refers to. The base is taken before the vertices are added,
        // so the indices stay right however many quads came earlier.
        auto quad = [&](float x0, float x1, float y0, float y1, const Color& color) {
            const auto base = static_cast<std::uint32_t>(list.vertices.size());
            list.vertices.push_back({{x0, y0}, {0, 0}, color});
            list.vertices.push_back({{x0, y1}, {0, 1}, color});
            list.vertices.push_back({{x1, y1}, {1, 1}, color});
            list.vertices.push_back({{x1, y0}, {1, 0}, color});
            const auto first = static_cast<std::uint32_t>(list.indices.size());
            list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            return first;
        };
        const std::uint32_t mask = quad(0, w / 2, 0, h, Color::White);
        const std::uint32_t red = quad(0, w, h / 2, h, Color::Red);
        const std::uint32_t green = quad(0, w, 0, h / 4, Color::Green);
        // Each command covers the six indices of one quad. EndMask names the same quad as
        // BeginMask, and only the red draw stands between the two.
        list.commands.push_back({UiDrawKind::BeginMask, nullptr, mask, 6, 0, false});
        list.commands.push_back({UiDrawKind::Triangles, nullptr, red, 6, 1, true});
        list.commands.push_back({UiDrawKind::EndMask, nullptr, mask, 6, 0, false});
        list.commands.push_back({UiDrawKind::Triangles, nullptr, green, 6, 0, true});
    });
    const RenderImage image = DrawFrame(*window);
    const int w = image.width;
    const int h = image.height;
    // Interface y runs up from the bottom while Pixel counts from the top. A row at h / 4 from the
    // top is 3h / 4 in the interface, inside the red quad; 5h / 8 is 3h / 8, between green and
    // red, where only the mask lies; 7h / 8 is h / 8, inside the green quad.
    EXPECT_EQ(Pixel(image, w / 4, h / 4), Color::Red);               // top left: inside the mask
    EXPECT_EQ(Pixel(image, 3 * w / 4, h / 4), Color::Hex(0x2040C0)); // top right: clipped away
    EXPECT_EQ(Pixel(image, w / 4, 5 * h / 8), Color::Hex(0x2040C0)); // the mask itself is hidden
    EXPECT_EQ(Pixel(image, 3 * w / 4, 7 * h / 8), Color::Green);     // after EndMask nothing clips
}

TEST_F(ScreenshotTest, AChangedTextureDrawsItsNewPixelsFromTheNextFrameOn) {
    std::unique_ptr<SdlWindow> window = OpenWindow();
    if (!window) {
        GTEST_SKIP() << skipReason;
    }
    auto& camera = World::CreateGameObject("Camera").AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0x2040C0);
    // The interface source holds the same texture through its shared pointer, so the pixels set
    // later in the test are the ones it draws.
    auto picture = std::make_shared<Texture>(4, 4, Color::Red);
    // Point filtering keeps neighbouring texels from being blended when the 4 x 4 picture is
    // stretched over the screen.
    picture->filter = TextureFilter::Point;
    RenderSystem::SetInterfaceSource([picture](UiDrawList& list) {
        const float w = static_cast<float>(Screen::Width());
        const float h = static_cast<float>(Screen::Height());
        list.vertices = {{{0, 0}, {0, 0}, Color::White},
                         {{0, h}, {0, 1}, Color::White},
                         {{w, h}, {1, 1}, Color::White},
                         {{w, 0}, {1, 0}, Color::White}};
        list.indices = {0, 1, 2, 0, 2, 3};
        list.commands.push_back({UiDrawKind::Triangles, picture, 0, 6, 0, true});
    });
    // Uploaded once, then changed twice (as a glyph atlas gains glyphs): each frame shows the
    // pixels of its own time, never the previous upload.
    EXPECT_EQ(Pixel(DrawFrame(*window), 10, 10), Color::Red);
    for (const Color& next : {Color::Green, Color::White}) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                picture->SetPixel(x, y, next);
            }
        }
        const RenderImage image = DrawFrame(*window);
        EXPECT_EQ(Pixel(image, 10, 10), next);
        // The opposite corner shows another part of the texture, so an update that reached only
        // some of the pixels would be noticed.
        EXPECT_EQ(Pixel(image, image.width - 10, image.height - 10), next);
    }
}

} // namespace
} // namespace Engine
