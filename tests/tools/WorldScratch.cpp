/*
 * Photographs a track from chosen places and measures what drawing it costs. ID in the environment
 * names the track, and AT lists the places as pairs of distance and height. After the scenery and
 * the driving line are loaded, one camera is moved along that line: first for the shots, which are
 * pasted into a single sheet, then in steps of 50 for the statistics. The figures are printed
 * rather than checked.
 */
#include "platform/graphics/Camera.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/device/Window.h"
#include "race/track/Spline.h"
#include "support/RuntimeTest.h"
#include <fstream>
using namespace Orvo;
using namespace Orvo::Velmora;
struct W : RuntimeTest {};
static double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
TEST_F(W, Shots) {
    std::string id = getenv("ID");
    // Without vertical sync the wall time measured below is not stretched to the display's
    // refresh.
    Runtime::Install<Graphics>(OpenWindow({.Title = "w", .Size = {960, 540}, .VerticalSync = false}));
    // clock() counts processor time, in microseconds on POSIX, hence the division by 1e6 for
    // seconds here and by 1e3 for milliseconds at the end.
    double t = clock();
    Spawn("base: tracks/" + id + "/scenery");
    printf("load cpu %.3f\n", (clock() - t) / 1e6);
    auto line = Assets().Load<Spline>("tracks/" + id + "/ai.spline");
    auto cam = Spawn<Camera>("Camera: {}");
    // Puts the camera h above the line at distance d, taking the line's points as 2 apart: d = 50
    // stands at point 25 and looks towards point 29. The view is tilted down a little, and more so
    // from heights above 5.
    auto put = [&](float d, float h) {
        auto& p = line->PointAt(int(d / 2));
        auto& q = line->PointAt(int(d / 2) + 4);
        cam->GetTransform().SetPosition(p.Position() + Math::Up * h);
        cam->GetTransform().SetRotation(
            Math::LookRotation(q.Position() - p.Position() - Math::Up * (h > 5 ? 3.f : 0.5f)));
    };
    std::stringstream ss(getenv("AT"));
    std::vector<Vec2> at;
    // Reads pairs until one is incomplete: "0 2 100 30" gives two places, and an odd number left
    // at the end is dropped.
    for (float d, h; ss >> d >> h;)
        at.push_back({d, h});
    // Two shots of 960 by 540 to a row, rounded up: three shots need (3 + 1) / 2 = 2 rows.
    Image sheet(1920, 540 * ((at.size() + 1) / 2));
    int k = 0;
    for (auto a : at) {
        put(a.x, a.y);
        RunFrames(1);
        // The callback holds k and the sheet by reference and runs with the next frame, so k may
        // only be raised after that frame has run.
        Graphics::Get().CaptureNextFrame([&](const Image& im) {
            // Rows of shots fill the pixel array from its end. In a sheet 1080 high, shots 0 and 1
            // start at row 540 and shot 2 at row 0; odd shots are moved 960 to the right.
            for (int y = 0; y < 540; y++)
                for (int x = 0; x < 960; x++)
                    sheet.Pixels[(sheet.Height - 540 * (k / 2 + 1) + y) * 1920 + k % 2 * 960 + x] =
                        im.Pixels[y * im.Width + x];
        });
        RunFrames(1);
        k++;
    }
    std::ofstream("/tmp/world-" + id + ".jpg") << EncodeJpeg(sheet);
    int mt = 0, md = 0, st = 0, sd = 0, n = 0;
    // Both clocks start anew here, so loading and the shots are left out of the averages per
    // frame.
    t = clock();
    double w = Now();
    for (float d = 0; d < line->Length(); d += 50, n++) {
        put(d, 1.6);
        RunFrames(1);
        auto s = Graphics::Get().LastFrameStatistics();
        mt = std::max(mt, s.Triangles);
        md = std::max(md, s.Draws);
        st += s.Triangles;
        sd += s.Draws;
    }
    printf("%s len %.0f lap %.1f tris avg %d max %d draws avg %d max %d cpu/frame %.1f ms wall %.1f\n", id.c_str(),
           line->Length(), line->RecordedLapTime(), st / n, mt, sd / n, md, (clock() - t) / 1e3 / n,
           (Now() - w) * 1e3 / n);
}
